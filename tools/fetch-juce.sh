#!/usr/bin/env bash
# Fetches JUCE 8.0.6 from Debian 13's source package into a git-ignored cache and unpacks it.
# The machine's apt configuration is left alone: a private deb-src list for trixie is passed on
# the command line (tools/private-apt.sh), with the mirror taken from the machine's own Debian
# sources.
set -euo pipefail

version="8.0.6+ds-2"
orig_sha="4126ec8066866a1ccbc9cdd2beac712fd51e55ac7f24d8fdc45077b187a358ef"
debian_sha="98f781365d85d35639b5c47416b769c3d68ad9858c8559fc6c80bb95710976a1"

root="$(cd "$(dirname "$0")/.." && pwd)"
cache="${RYX_JUCE_CACHE:-$root/.cache/juce}"
dest="$cache/juce-$version"

if [ -f "$dest/.unpacked" ]; then
    echo "JUCE $version already in $dest"
    exit 0
fi

. "$root/tools/private-apt.sh"
work="$cache/apt"
private_apt_init "$work" "Types: deb-src
URIs: @MIRROR@
Suites: trixie
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg"

if ! private_apt cache showsrc juce 2>/dev/null | grep -q "^Version: $version\$"; then
    echo "fetch-juce: the source package juce $version is no longer in Debian's trixie index." >&2
    echo "fetch-juce: the build is pinned to it; nothing was changed." >&2
    exit 1
fi

(cd "$work/download" && private_apt get -qq source --download-only "juce=$version")

sha256_check "$work/download/juce_8.0.6+ds.orig.tar.xz" "$orig_sha"
sha256_check "$work/download/juce_${version}.debian.tar.xz" "$debian_sha"

rm -rf "$dest"
dpkg-source --no-check -x "$work/download/juce_${version}.dsc" "$dest" > "$work/dpkg-source.log"
touch "$dest/.unpacked"
# dpkg-source leaves a copy of the upstream tarball beside the tree; only the tree is needed.
rm -rf "$work" "$cache"/juce_*.orig.tar.*
echo "JUCE $version unpacked into $dest"
