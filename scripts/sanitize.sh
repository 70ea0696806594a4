#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer in build-asan and runs every
# test there; any sanitizer report fails its test.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUERYBAR_SANITIZE=ON -DQUERYBAR_WERROR=ON
cmake --build build-asan -j"$(nproc)"

# ODBC drivers are loaded with dlopen and unloaded again; keeping them mapped keeps their frames readable.
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:abort_on_error=0:exitcode=86:detect_stack_use_after_return=1:strict_string_checks=1:fast_unwind_on_malloc=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:exitcode=87"
export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0"

bash scripts/with-services.sh ctest --test-dir build-asan --output-on-failure -j"$(nproc)" "$@"
