#!/usr/bin/env bash
# Builds the tests, the VST3 and AAX test hosts and the benchmarks, and runs every test through
# CTest; before that, builds and tests the Windows x64 modules (tools/test-windows.sh).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
jobs="$(nproc)"

export CMAKE_BUILD_PARALLEL_LEVEL="$jobs"
cmake -S "$root" -B "$root/build-tests" -DCMAKE_BUILD_TYPE=Release -DRYX_LTO=OFF -DRYX_BUILD_TESTS=ON
cmake --build "$root/build-tests" --parallel "$jobs"

# The Windows modules first, so that CTest's summary of the Linux tests closes the output.
"$root/tools/test-windows.sh"

cd "$root/build-tests"
# GUI pieces need a display; Xvfb gives one where there is none.
if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
    xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" ctest --output-on-failure --parallel "$jobs"
else
    ctest --output-on-failure --parallel "$jobs"
fi
