#!/usr/bin/env bash
# Runs a command with the test services started (every scripts/services/*.sh), and stops them after.
# The services' connection facts, written to build/test-services.env, are in the command's environment.
set -euo pipefail
cd "$(dirname "$0")/.."

services=()
cleanup() { for s in "${services[@]}"; do bash "$s" stop || true; done; }
trap cleanup EXIT
for s in scripts/services/*.sh; do
  [ -e "$s" ] || continue
  bash "$s" start
  services+=("$s")
done
[ -f build/test-services.env ] && set -a && . build/test-services.env && set +a

"$@"
