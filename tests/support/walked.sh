# For sweeps that say, as they end, what they walked: sourced, with $scratch set. `walked THINGS
# [COUNT] [THING]` counts COUNT (1 by default) of THINGS, named THING when there is one of them; it
# may be called from the processes of a sweep's shares too. `walkedOne THINGS NAME [THING]` counts
# the one named NAME, once however often it is walked (a device by its folder, say). `found THINGS
# [COUNT] [THING]` counts what a sweep found and let pass (losses the player was told of, say).
# `sayWalked` prints the line that ends a sweep, the things in the order first counted:
#     walked: 9 plays, 398 renames killed, 0 found
if [ -z "${walkedTally:-}" ]; then
    walkedTally=$scratch/walked
    : >"$walkedTally"
fi
walked() { printf 'walked\t%s\t%s\t%s\n' "$1" "${2:-1}" "${3:-$1}" >>"$walkedTally"; }
walkedOne() { printf 'walked\t%s\t1\t%s\t%s\n' "$1" "${3:-$1}" "$2" >>"$walkedTally"; }
found() { printf 'found\t%s\t%s\t%s\n' "$1" "${2:-1}" "${3:-$1}" >>"$walkedTally"; }
sayWalked() {
    awk -F'\t' '
        function grouped(n, s) { s = ""; while (n >= 1000) { s = sprintf(",%03d", n % 1000) s; n = int(n / 1000) } return n s }
        function named(n, many, one) { return grouped(n) " " (n == 1 ? one : many) }
        { key = $1 SUBSEP $2; if (!(key in count)) order[$1, ++things[$1]] = $2
          count[key] += (NF < 5 || !seen[key, $5]++) ? $3 : 0; one[key] = $4 }
        END {
            for (i = 1; i <= things["walked"]; ++i) {
                name = order["walked", i]
                line = line ", " named(count["walked", name], name, one["walked", name])
            }
            if (!things["found"]) line = line ", 0 found"
            for (i = 1; i <= things["found"]; ++i) {
                name = order["found", i]
                line = line ", " named(count["found", name], name, one["found", name])
            }
            print "walked: " substr(line, 3)
        }' "$walkedTally"
}
