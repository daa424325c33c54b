#!/usr/bin/env bash
# The test command: installs what is missing, builds everything with all cores and runs every test.
# OB_SANITIZE=1 builds and runs everything with AddressSanitizer and UndefinedBehaviorSanitizer
# instead, in a build folder of its own (<build>-sanitize); it takes several times longer.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs=$(nproc)
build=${OB_BUILD_DIR:-build}
sanitize=OFF
timeout=900
if [ "${OB_SANITIZE:-0}" != 0 ]; then
  build=$build-sanitize
  sanitize=ON
  timeout=2700
  # The browser engine frees some objects through a base of another size inside its own code.
  export ASAN_OPTIONS=${ASAN_OPTIONS:-new_delete_type_mismatch=0}
  export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/tests/support/sanitizer/lsan.supp}
fi
cmake -S . -B "$build" -G "Unix Makefiles" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOB_SANITIZE=$sanitize >/dev/null
cmake --build "$build" -j "$jobs" -- --no-print-directory >"$build.log" 2>&1 || { tail -n 80 "$build.log"; exit 1; }
cd "$build"
ctest --output-on-failure -j "$jobs" --timeout "$timeout"
