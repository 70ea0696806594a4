#!/usr/bin/env bash
# Installs the build in BUILD (default: build) into a temporary prefix, builds examples/host out of
# tree against the installed package and runs it on the offscreen platform.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cmake --install "$build" --prefix "$work/prefix" >/dev/null
cmake -S examples/host -B "$work/host" -DCMAKE_PREFIX_PATH="$work/prefix" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$work/host" -j"$(nproc)"
QT_QPA_PLATFORM=offscreen timeout 120 "$work/host/query_bar_host"
