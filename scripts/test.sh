#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds everything (a warning fails the build), runs every test
# and builds a program of its own against the installed package.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUERYBAR_WERROR=ON
cmake --build build -j"$(nproc)"

bash scripts/with-services.sh ctest --test-dir build --output-on-failure -j"$(nproc)"
bash scripts/check-install.sh build
