#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need (the Windows cross-build's compiler,
# zlib and Wine among them), then fetches JUCE.
#   tools/install-deps.sh          what tools/build.sh and tools/test.sh need
#   tools/install-deps.sh --fuzz   and clang 14 with libFuzzer for tools/fuzz.sh
set -euo pipefail

packages=(
    build-essential cmake pkg-config ccache dpkg-dev xz-utils
    libasound2-dev libfreetype-dev libfontconfig1-dev libx11-dev libxext-dev libxrandr-dev
    libxinerama-dev libxcursor-dev libxcomposite-dev libglu1-mesa-dev
    libpng-dev libjpeg-dev zlib1g-dev
    libgtest-dev libbenchmark-dev libexpat1-dev
    xvfb xauth imagemagick xdotool
    g++-mingw-w64-x86-64-posix libz-mingw-w64-dev wine wine64
)

if [ "${1:-}" = --fuzz ]; then
    # libclang-rt holds libFuzzer and the sanitizer runtimes; llvm-14 the symbolizer for reports.
    packages+=(clang-14 libclang-rt-14-dev llvm-14)
fi

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ "${#missing[@]}" -gt 0 ]; then
    sudo_cmd=()
    if [ "$(id -u)" -ne 0 ]; then
        if ! command -v sudo >/dev/null; then
            echo "install-deps: these Debian packages are missing: ${missing[*]}" >&2
            echo "install-deps: installing them needs root, and there is no sudo here. Either run the" >&2
            echo "install-deps: command as root, or as root install sudo (apt-get install sudo) and add" >&2
            echo "install-deps: your user to the group sudo, then run it again from the clone's root." >&2
            exit 1
        fi
        sudo_cmd=(sudo)
    fi

    "${sudo_cmd[@]}" apt-get update
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi

# apt-get source as root needs no sandbox user; as a user it downloads into our own cache.
"$(dirname "$0")/fetch-juce.sh"
