#!/usr/bin/env bash
# Installs the dependencies, builds RYX.vst3 and RYX.aaxplugin in Release and copies RYX.vst3
# into ~/.vst3. RYX.aaxplugin stays in the build folder: no AAX host exists on Linux.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
jobs="$(nproc)"

"$root/tools/install-deps.sh"

export CMAKE_BUILD_PARALLEL_LEVEL="$jobs"
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=Release -DRYX_BUILD_TESTS=OFF -DRYX_COPY_PLUGIN=ON
cmake --build "$root/build" --parallel "$jobs"
echo "RYX.vst3 installed in $HOME/.vst3"
echo "RYX.aaxplugin built in $root/build/builds/vst3/RYX_artefacts/Release/AAX"
