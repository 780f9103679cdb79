# For journeys that serve a bundle damaged: sourced, with $bin and $scratch set. The services serve
# what lies in $served in place of what the game was built with; remove it to serve those again.
served=$scratch/data/services/storage/bundles

# Serves the bundle of the catalogue's entry NAME torn, so that its download fails its check.
tearBundle() {
    local hash
    hash=$(python3 -c 'import json, sys; print(json.load(open(sys.argv[2]))[sys.argv[1]]["hash"])' \
        "$1" "$bin"/../baked/storage/bundles/catalog.json)
    mkdir -p "$served"
    echo torn >"$served/$hash.bundle"
}
