#!/usr/bin/env bash
# Fetches JUCE 8.0.6 from Debian 13's source package into a git-ignored cache and unpacks it.
# The machine's apt configuration is left alone: a private deb-src list for trixie is passed on
# the command line, with the mirror taken from the machine's own Debian sources.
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

# The first main-archive URI of the machine's Debian sources (security mirrors excluded).
find_mirror() {
    local f
    for f in /etc/apt/sources.list.d/*.sources; do
        [ -f "$f" ] || continue
        awk '/^URIs:/ { for (i = 2; i <= NF; i++) print $i }' "$f"
    done
    if [ -f /etc/apt/sources.list ]; then
        awk '$1 == "deb" || $1 == "deb-src" { for (i = 2; i <= NF; i++) if ($i ~ /^[a-z]+:\/\//) { print $i; break } }' /etc/apt/sources.list
    fi
}
mirror="$(find_mirror | grep -v -i security | grep -i debian | head -n 1 || true)"
if [ -z "$mirror" ]; then
    echo "fetch-juce: no Debian mirror found in the machine's apt sources" >&2
    exit 1
fi

work="$cache/apt"
rm -rf "$work"
mkdir -p "$work/lists/partial" "$work/archives/partial" "$work/download"
cat > "$work/trixie-src.sources" <<SRC
Types: deb-src
URIs: $mirror
Suites: trixie
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SRC

apt_opts=(
    -o "Dir::Etc::SourceList=$work/trixie-src.sources"
    -o "Dir::Etc::SourceParts=/nonexistent"
    -o "Dir::State::Lists=$work/lists"
    -o "Dir::Cache=$work"
    -o "Dir::Cache::Archives=$work/archives"
    -o "APT::Sandbox::User=root"
)

echo "fetch-juce: reading the trixie source index from $mirror"
apt-get "${apt_opts[@]}" -qq update

if ! apt-cache "${apt_opts[@]}" showsrc juce 2>/dev/null | grep -q "^Version: $version\$"; then
    echo "fetch-juce: the source package juce $version is no longer in Debian's trixie index." >&2
    echo "fetch-juce: the build is pinned to it; nothing was changed." >&2
    exit 1
fi

(cd "$work/download" && apt-get "${apt_opts[@]}" -qq source --download-only "juce=$version")

check() {
    local file="$work/download/$1" want="$2" got
    got="$(sha256sum "$file" | cut -d' ' -f1)"
    if [ "$got" != "$want" ]; then
        echo "fetch-juce: sha256 of $1 is $got, expected $want" >&2
        exit 1
    fi
}
check "juce_8.0.6+ds.orig.tar.xz" "$orig_sha"
check "juce_${version}.debian.tar.xz" "$debian_sha"

rm -rf "$dest"
dpkg-source --no-check -x "$work/download/juce_${version}.dsc" "$dest" > "$work/dpkg-source.log"
touch "$dest/.unpacked"
# dpkg-source leaves a copy of the upstream tarball beside the tree; only the tree is needed.
rm -rf "$work" "$cache"/juce_*.orig.tar.*
echo "JUCE $version unpacked into $dest"
