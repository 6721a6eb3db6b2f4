# Sourced by the fetch scripts: apt-get and apt-cache on a private source list, with their lists,
# downloads and state in a folder of our own, so the machine's apt configuration and installed
# packages stay as they are.
#   private_apt_init DIR SOURCES-TEXT   (SOURCES-TEXT may use @MIRROR@)
#   private_apt get|cache ARGS...

# The first main-archive URI of the machine's Debian sources (security mirrors excluded).
private_apt_find_mirror() {
    local f
    for f in /etc/apt/sources.list.d/*.sources; do
        [ -f "$f" ] || continue
        awk '/^URIs:/ { for (i = 2; i <= NF; i++) print $i }' "$f"
    done
    if [ -f /etc/apt/sources.list ]; then
        awk '$1 == "deb" || $1 == "deb-src" { for (i = 2; i <= NF; i++) if ($i ~ /^[a-z]+:\/\//) { print $i; break } }' /etc/apt/sources.list
    fi
}

private_apt_init() {
    local dir="$1" sources="$2" mirror
    mirror="$(private_apt_find_mirror | grep -v -i security | grep -i debian | head -n 1 || true)"
    if [ -z "$mirror" ]; then
        echo "private-apt: no Debian mirror found in the machine's apt sources" >&2
        return 1
    fi
    rm -rf "$dir"
    mkdir -p "$dir/lists/partial" "$dir/archives/partial" "$dir/download"
    printf '%s\n' "${sources//@MIRROR@/$mirror}" > "$dir/private.sources"
    private_apt_opts=(
        -o "Dir::Etc::SourceList=$dir/private.sources"
        -o "Dir::Etc::SourceParts=/nonexistent"
        -o "Dir::State::Lists=$dir/lists"
        -o "Dir::State::status=/dev/null"
        -o "Dir::Cache=$dir"
        -o "Dir::Cache::Archives=$dir/archives"
        -o "APT::Sandbox::User=root"
    )
    echo "private-apt: reading the package indexes from $mirror"
    apt-get "${private_apt_opts[@]}" -qq update
}

private_apt() {
    local tool="$1"
    shift
    "apt-$tool" "${private_apt_opts[@]}" "$@"
}

# sha256_check FILE WANT: fails unless FILE's sha256 is WANT.
sha256_check() {
    local got
    got="$(sha256sum "$1" | cut -d' ' -f1)"
    if [ "$got" != "$2" ]; then
        echo "sha256 of $1 is $got, expected $2" >&2
        return 1
    fi
}
