#!/usr/bin/env bash
# Installs the Debian packages needed to build, test and run the project.
set -euo pipefail

packages=(
  cmake g++ make pkg-config
  qt6-base-dev libgl-dev
  libsqlite3-dev
  libgtest-dev libgmock-dev
  fonts-noto-cjk fonts-noto-color-emoji
  mdbtools mdbtools-dev
  unixodbc-dev tdsodbc odbc-postgresql libsqliteodbc
  postgresql
  libxlsxwriter-dev
  python3 python3-openpyxl
  xvfb xauth
  clang libclang-rt-14-dev
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
