#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, then fetches JUCE.
set -euo pipefail

packages=(
    build-essential cmake pkg-config ccache dpkg-dev xz-utils
    libasound2-dev libfreetype-dev libfontconfig1-dev libx11-dev libxext-dev libxrandr-dev
    libxinerama-dev libxcursor-dev libxcomposite-dev libglu1-mesa-dev
    libpng-dev libjpeg-dev zlib1g-dev
    libgtest-dev libbenchmark-dev libexpat1-dev
    xvfb xauth imagemagick xdotool
)

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
    sudo_cmd=(sudo)
fi

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ "${#missing[@]}" -gt 0 ]; then
    "${sudo_cmd[@]}" apt-get update
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi

# apt-get source as root needs no sandbox user; as a user it downloads into our own cache.
"$(dirname "$0")/fetch-juce.sh"
