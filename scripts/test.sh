#!/usr/bin/env bash
# The test command: installs what is missing, builds everything with all cores and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs=$(nproc)
build=${OB_BUILD_DIR:-build}
cmake -S . -B "$build" -G "Unix Makefiles" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "$jobs" -- --no-print-directory >"$build.log" 2>&1 || { tail -n 80 "$build.log"; exit 1; }
cd "$build"
ctest --output-on-failure -j "$jobs" --timeout 900
