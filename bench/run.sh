#!/usr/bin/env bash
# Runs the benchmarks of the 1,000,000-row mixed table one after another and prints their lines.
# Usage: bash bench/run.sh [build folder] [benchmark names...]; BENCH_PAIRS sets the timed pairs.
# They run from a copy of the built programs, so that a rebuild meanwhile changes nothing.
set -euo pipefail
build=${1:-build}
shift || true
names=("$@")
[ ${#names[@]} -gt 0 ] || names=(data_layer query_run export grids odbc)
copy=$(mktemp -d "${TMPDIR:-/tmp}/querybar-bench-programs.XXXXXX")
trap 'rm -rf "$copy"' EXIT
cp -r "$build/bench" "$copy/"
for name in "${names[@]}"; do
  case $name in
    odbc) program=$copy/bench/odbc/odbc_bench ;;
    *) program=$copy/bench/$name/bench_$name ;;
  esac
  "$program" 2> "${TMPDIR:-/tmp}/querybar-bench-$name.log" || echo "$name: failed (see ${TMPDIR:-/tmp}/querybar-bench-$name.log)"
done
