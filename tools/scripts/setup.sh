# Shared by ./run and ./test, which source it from the top of the checkout.

# The packages of tools/scripts/packages.txt, one a line.
listed_packages() {
    grep -v '^#' tools/scripts/packages.txt | tr ' ' '\n' | grep .
}

# What to do where apt cannot install for us.
explain_by_hand() {
    cat >&2 <<END
To build the game without apt or without root rights, install the equivalents of the Debian
packages in tools/scripts/packages.txt with your system's own tools (or ask whoever runs the
machine), then run cmake --preset default && ninja -C build yourself. The libraries are found
through pkg-config, and the fonts through fontconfig by family name, so their paths do not matter.
END
}

install_packages() {
    if ! command -v dpkg-query >/dev/null || ! command -v apt-get >/dev/null; then
        echo "This is not a Debian system, so nothing is installed for you." >&2
        explain_by_hand
        return
    fi
    local package missing=() as_root=() unavailable=()
    for package in $(listed_packages); do
        [ "$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null)" = installed ] ||
            missing+=("$package")
    done
    [ ${#missing[@]} -gt 0 ] || return 0
    echo "Missing: ${missing[*]}"
    if [ "$(id -u)" != 0 ]; then
        if ! command -v sudo >/dev/null; then
            echo "Installing them needs root rights, and there is no sudo here." >&2
            echo "As root: apt-get install --no-install-recommends ${missing[*]}" >&2
            explain_by_hand
            return 1
        fi
        as_root=(sudo)
    fi
    echo "Updating the package lists (sudo may ask for your password)"
    "${as_root[@]}" apt-get update || {
        echo "apt-get update failed: see above." >&2
        return 1
    }
    for package in "${missing[@]}"; do
        # grep reads it all: with -q it would stop early, and pipefail would take apt-cache's
        # broken pipe for a package that cannot be had.
        apt-cache policy "$package" 2>/dev/null | grep 'Candidate: [^(]' >/dev/null ||
            unavailable+=("$package")
    done
    if [ ${#unavailable[@]} -gt 0 ]; then
        echo "No package source of this system offers: ${unavailable[*]}" >&2
        echo "Nothing was installed. This list is written for Debian 12 (bookworm): on another" >&2
        echo "release, find the packages of the same name or content (apt-cache search)." >&2
        explain_by_hand
        return 1
    fi
    if ! apt-get install --simulate --no-install-recommends "${missing[@]}" >/dev/null; then
        echo "apt cannot install these together (see above); nothing was installed." >&2
        return 1
    fi
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y \
        --no-install-recommends -o Dpkg::Progress-Fancy=1 "${missing[@]}"
}

# build PRESET FOLDER [TARGET...]
build() {
    local preset=$1 folder=$2
    shift 2
    if [ ! -f "$folder/build.ninja" ]; then
        echo "Building for the first time; this takes some minutes."
        cmake --preset "$preset" --log-level=WARNING >/dev/null
    fi
    ninja -C "$folder" -j "${ZIVODUV_JOBS:-$(nproc)}" "$@"
}
