#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds everything and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)"

services=()
cleanup() { for s in "${services[@]}"; do bash "$s" stop || true; done; }
trap cleanup EXIT
for s in scripts/services/*.sh; do
  [ -e "$s" ] || continue
  bash "$s" start
  services+=("$s")
done
[ -f build/test-services.env ] && set -a && . build/test-services.env && set +a

ctest --test-dir build --output-on-failure -j"$(nproc)"
