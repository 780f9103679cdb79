# For journeys that feed one of the build's checks of the code (cmake/Check*.cmake, named in
# $checker) wrong and right forms: sourced, with $journeys and $scratch set. `write FILE` takes a
# source from standard input into a tree of its own; `refuse TREE` and `take TREE` check one.
root=$(realpath "$journeys/../..")
check() { cmake -DSOURCES="$scratch/$1" -P "$root/cmake/$checker" 2>&1; }
write() {
    mkdir -p "$(dirname "$scratch/$1")"
    cat >"$scratch/$1"
}
# The tree is refused with one fault a line, so many in all; `expect` then looks for each.
refuse() {
    refused=$(check "$1") && { echo "the wrong forms were taken"; exit 1; }
    [ "$(grep -c '^ *src/game/.*: ' <<<"$refused")" = "$2" ] ||
        { printf 'not %s faults, one a line:\n%s\n' "$2" "$refused"; exit 1; }
}
expect() {
    grep -qF "$1" <<<"$refused" || { printf 'expected "%s" in:\n%s\n' "$1" "$refused"; exit 1; }
}
take() { check "$1" >"$scratch/taken" || { cat "$scratch/taken"; echo "the right forms were refused"; exit 1; }; }
