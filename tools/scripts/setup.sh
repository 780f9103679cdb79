# Shared by ./run and ./test, which source it from the top of the checkout.

install_packages() {
    if ! command -v dpkg-query >/dev/null; then
        echo "This is not Debian: make sure you have what tools/scripts/packages.txt lists."
        return
    fi
    local package missing=() as_root=()
    for package in $(grep -v '^#' tools/scripts/packages.txt); do
        [ "$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null)" = installed ] ||
            missing+=("$package")
    done
    [ ${#missing[@]} -gt 0 ] || return 0
    echo "Installing: ${missing[*]}"
    [ "$(id -u)" = 0 ] || as_root=(sudo)
    "${as_root[@]}" apt-get update -qq
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
        apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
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
