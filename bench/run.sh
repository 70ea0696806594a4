#!/usr/bin/env bash
# Runs the benchmarks of the 1,000,000-row mixed table one after another and prints their lines.
# Usage: bash bench/run.sh [build folder] [benchmark names...]; BENCH_PAIRS sets the timed pairs.
set -euo pipefail
build=${1:-build}
shift || true
names=("$@")
[ ${#names[@]} -gt 0 ] || names=(data_layer query_run export grids odbc)
for name in "${names[@]}"; do
  case $name in
    odbc) program=$build/bench/odbc/odbc_bench ;;
    *) program=$build/bench/$name/bench_$name ;;
  esac
  "$program" 2> "${TMPDIR:-/tmp}/querybar-bench-$name.log"
done
