#!/usr/bin/env bash
# Installs the dependencies, builds RYX.vst3 and RYX.aaxplugin in Release for Linux and, cross-built
# with MinGW-w64, for Windows x64, and copies the Linux RYX.vst3 into ~/.vst3. The AAX modules
# and the Windows modules stay in their build folders.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
jobs="$(nproc)"

"$root/tools/install-deps.sh"

export CMAKE_BUILD_PARALLEL_LEVEL="$jobs"
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=Release -DRYX_BUILD_TESTS=OFF -DRYX_COPY_PLUGIN=ON
cmake --build "$root/build" --parallel "$jobs"

"$root/tools/fetch-windows-deps.sh"
cmake -S "$root" -B "$root/build-windows" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DRYX_BUILD_TESTS=OFF
cmake --build "$root/build-windows" --parallel "$jobs"

linux="$root/build/builds/vst3/RYX_artefacts/Release"
windows="$root/build-windows/builds/vst3/RYX_artefacts/Release"
echo "RYX.vst3 (Linux) installed in $HOME/.vst3"
echo "RYX.aaxplugin (Linux) built in $linux/AAX"
echo "RYX.vst3 (Windows x64) built in $windows/VST3"
echo "RYX.aaxplugin (Windows x64) built in $windows/AAX"
