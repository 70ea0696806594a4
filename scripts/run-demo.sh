#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds the program and starts its window.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)" --target QueryDemo

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display: start the program inside a desktop session, or under a virtual one:" >&2
  echo "  xvfb-run -a -s '-screen 0 1920x1080x24' build/demo_host/QueryDemo" >&2
  exit 1
fi
exec build/demo_host/QueryDemo
