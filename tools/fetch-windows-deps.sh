#!/usr/bin/env bash
# Fetches and builds what the Windows x64 cross-build needs, into the git-ignored cache
# (.cache/windows), leaving the machine's apt configuration and installed packages as they are:
#   - JUCE for Windows: a copy of the tree tools/fetch-juce.sh unpacked, with our patch series
#     tools/juce-patches/*.patch applied (the Linux build keeps the unpatched tree);
#   - the MinGW-w64 headers of Debian 13 (mingw-w64-x86-64-dev), unpacked from the .deb, not
#     installed;
#   - static zlib (from the installed libz-mingw-w64-dev), expat, libpng and libjpeg-turbo, the
#     last three cross-built from Debian 12's own source packages.
# Each step does nothing when its result is already there.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
cache="${RYX_WINDOWS_CACHE:-$root/.cache/windows}"
juce_version="8.0.6+ds-2"
juce_linux="$root/.cache/juce/juce-$juce_version"
triple=x86_64-w64-mingw32
jobs="${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"

. "$root/tools/private-apt.sh"
mkdir -p "$cache"

# --- JUCE with our patches -----------------------------------------------------------------------
juce_windows="$cache/juce-$juce_version"
patches=("$root"/tools/juce-patches/*.patch)
series_sum="$(cat "${patches[@]}" | sha256sum | cut -d' ' -f1)"
if [ "$(cat "$juce_windows/.patched" 2>/dev/null || true)" = "$series_sum" ]; then
    echo "fetch-windows-deps: patched JUCE already in $juce_windows"
else
    if [ ! -f "$juce_linux/.unpacked" ]; then
        "$root/tools/fetch-juce.sh"
    fi
    rm -rf "$juce_windows"
    cp -a "$juce_linux" "$juce_windows"
    rm -f "$juce_windows/.unpacked"
    for p in "${patches[@]}"; do
        if ! patch -d "$juce_windows" -p1 --batch --forward --quiet < "$p"; then
            echo "fetch-windows-deps: $(basename "$p") does not apply to JUCE $juce_version" >&2
            exit 1
        fi
    done
    echo "$series_sum" > "$juce_windows/.patched"
    echo "fetch-windows-deps: JUCE with ${#patches[@]} patches in $juce_windows"
fi

# --- Debian 13's MinGW headers -------------------------------------------------------------------
# mingw-w64-x86-64-dev links most of its headers into mingw-w64-common; both unpack into one tree.
headers_version="12.0.0-5"
headers_debs=(
    "mingw-w64-x86-64-dev 0bf89cf7454cccb49cd2a46a6f7b33896f6ae3a1a2fe33e02c40be6155bbb385"
    "mingw-w64-common 97dce5d0d8aff1cade4786ad4ef5078345477a598829afcac2e7f2fbc5399990")
headers="$cache/mingw-w64-headers"

# --- Debian 12's sources of the static libraries -------------------------------------------------
# name, Debian version, then "file sha256" for every file of the source package.
expat_source=(expat 2.5.0-1+deb12u2
    "expat_2.5.0-1+deb12u2.dsc 6fc87dbd01f49999ed368cfb37c08d35e41348dda2281d60642f3aa14cb77e32"
    "expat_2.5.0.orig.tar.gz ab00ee05c7067fd10a35c5d2a4922ebba746ddd50ff83b79c828da17bbdf1757"
    "expat_2.5.0-1+deb12u2.debian.tar.xz 7e29f5db5067e55193540089ed0f3ec9676704cf79dcea81a9bfb9f49435ae53")
png_source=(libpng1.6 1.6.39-2+deb12u5
    "libpng1.6_1.6.39-2+deb12u5.dsc 7b86211030a34deb6b0a2cd7e1d9db0fe92443fd30cab537fb89b1e7f7c9f188"
    "libpng1.6_1.6.39.orig.tar.gz a00e9d2f2f664186e4202db9299397f851aea71b36a35e74910b8820e380d441"
    "libpng1.6_1.6.39-2+deb12u5.debian.tar.xz ab14906eda9fddf14cbb1e589b9ba7439c22e233dc3c5e3cf9356c9625565a82")
jpeg_source=(libjpeg-turbo 1:2.1.5-2
    "libjpeg-turbo_2.1.5-2.dsc d718ead0dfbcbc8523665c02a7f7152e31039ded641d022868722623bb3b486d"
    "libjpeg-turbo_2.1.5.orig.tar.gz 254f3642b04e309fee775123133c6464181addc150499561020312ec61c1bf7c"
    "libjpeg-turbo_2.1.5-2.debian.tar.xz cdb2433c2f7101345c1ffa14efb943787c675b86354691a32490845fe4bc9237")

prefix="$cache/prefix"
stamp() { echo "$prefix/.built-$1-${2//:/_}"; }

need_apt=false
[ -f "$headers/.unpacked-$headers_version" ] || need_apt=true
for s in expat_source png_source jpeg_source; do
    declare -n src="$s"
    [ -f "$(stamp "${src[0]}" "${src[1]}")" ] || need_apt=true
done

if "$need_apt"; then
    work="$cache/apt"
    private_apt_init "$work" "Types: deb
URIs: @MIRROR@
Suites: trixie
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb-src
URIs: @MIRROR@
Suites: bookworm
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg"
fi

if [ -f "$headers/.unpacked-$headers_version" ]; then
    echo "fetch-windows-deps: MinGW headers $headers_version already in $headers"
else
    rm -rf "$headers"
    for entry in "${headers_debs[@]}"; do
        package="${entry% *}"
        (cd "$work/download" && private_apt get -qq download "$package=$headers_version")
        deb="$work/download/${package}_${headers_version}_all.deb"
        sha256_check "$deb" "${entry#* }"
        dpkg-deb -x "$deb" "$headers"
    done
    touch "$headers/.unpacked-$headers_version"
    echo "fetch-windows-deps: MinGW headers $headers_version unpacked into $headers"
fi

# zlib as Debian builds it for MinGW, its static archive only, beside the libraries below (the
# build's headers replace the installed MinGW folder, where zlib.h lies).
mkdir -p "$prefix/include" "$prefix/lib"
zlib_dir="/usr/$triple"
if [ ! -f "$zlib_dir/lib/libz.a" ]; then
    echo "fetch-windows-deps: $zlib_dir/lib/libz.a is missing; tools/install-deps.sh installs libz-mingw-w64-dev" >&2
    exit 1
fi
cp -p "$zlib_dir/include/zlib.h" "$zlib_dir/include/zconf.h" "$prefix/include/"
cp -p "$zlib_dir/lib/libz.a" "$prefix/lib/"

toolchain="$root/cmake/mingw-w64-x86_64.cmake"

# build_source ARRAY-NAME SUBDIR CMAKE-ARGS...: fetches, checks and unpacks one source package,
# then cross-builds its CMake project in SUBDIR and installs it into the prefix.
build_source() {
    declare -n src="$1"
    local subdir="$2"
    shift 2
    local name="${src[0]}" version="${src[1]}" entry file want tree build
    local done_stamp
    done_stamp="$(stamp "$name" "$version")"
    if [ -f "$done_stamp" ]; then
        echo "fetch-windows-deps: $name $version already built"
        return
    fi
    local dl="$work/download/$name"
    rm -rf "$dl"
    mkdir -p "$dl"
    (cd "$dl" && private_apt get -qq source --download-only "$name=$version")
    for entry in "${src[@]:2}"; do
        file="${entry% *}"
        want="${entry#* }"
        sha256_check "$dl/$file" "$want"
    done
    tree="$dl/tree"
    dpkg-source --no-check -x "$dl/${src[2]%% *}" "$tree" > "$dl/dpkg-source.log"
    if [ "$name" = expat ]; then
        # Debian's security patches test XML_DTD == 1, as its autotools build defines it; expat's
        # CMake configuration defines it without a value.
        sed -i 's/^#cmakedefine XML_DTD$/#cmakedefine XML_DTD 1/' "$tree/$subdir/expat_config.h.cmake"
    fi
    build="$dl/build"
    cmake -S "$tree/$subdir" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DRYX_WINDOWS_CACHE="$cache" \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_INSTALL_LIBDIR="$prefix/lib" \
        -DCMAKE_POSITION_INDEPENDENT_CODE=ON "$@" > "$dl/configure.log"
    cmake --build "$build" --parallel "$jobs" > "$dl/build.log"
    cmake --install "$build" > "$dl/install.log"
    if [ "$name" = libjpeg-turbo ]; then
        # As Debian's libjpeg62-turbo-dev: JUCE's loader reads the library's internal header too.
        install -m 644 "$tree/jpegint.h" "$prefix/include/"
    fi
    rm -rf "$dl"
    touch "$done_stamp"
    echo "fetch-windows-deps: $name $version built into $prefix"
}

build_source expat_source expat \
    -DEXPAT_SHARED_LIBS=OFF -DEXPAT_BUILD_TOOLS=OFF -DEXPAT_BUILD_EXAMPLES=OFF \
    -DEXPAT_BUILD_TESTS=OFF -DEXPAT_BUILD_DOCS=OFF -DEXPAT_BUILD_PKGCONFIG=OFF
build_source png_source . \
    -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
    -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include"
# JUCE decodes JPEG only for images it is given; the plain C code path needs no assembler.
build_source jpeg_source . \
    -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF

[ -z "${work:-}" ] || rm -rf "$work"
echo "fetch-windows-deps: everything in $cache"
