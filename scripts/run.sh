#!/usr/bin/env bash
# Builds the designer if needed and starts it: scripts/run.sh [menu.pgt]
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
bash "$here/scripts/setup.sh"
build=${OB_BUILD_DIR:-$here/build}
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "$(nproc)" >/dev/null
exec "$build/bin/orbalune" "$@"
