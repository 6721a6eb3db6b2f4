#!/usr/bin/env bash
# Builds the widget gallery and paints every widget picture into PNGs (default: gallery/ in the
# tree, which git ignores). Prints one line per picture and fails when a picture fails its checks.
#   tools/gallery.sh [out-dir] [name-filter]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="$(realpath -m "${1:-$root/gallery}")"

cmake -S "$root" -B "$root/build-tests" -DCMAKE_BUILD_TYPE=Release -DRYX_LTO=OFF -DRYX_BUILD_TESTS=ON >/dev/null
cmake --build "$root/build-tests" --parallel "${RYX_JOBS:-8}" --target RyxGallery

run=("$root/build-tests/tests/gallery/RyxGallery" "$out" "${2:-}")
if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
    xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" "${run[@]}"
else
    "${run[@]}"
fi
