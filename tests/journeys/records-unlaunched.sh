# The records that the sweeps compare are read with no launch of the game, and are those that its
# launch loads: killed before each rename of a won level (a step's journal left on the disk at many
# of them), and with a record garbled, replaced by another record's file, or gone with its copy.
# The folder read is left as it was.
. "$journeys/../support/kill-each.sh"
printf 'tutorials seen\nmap\n' | "$bin/zivoduv-drive" --data "$scratch/fresh" - >/dev/null 2>&1
printf 'map\nplay W1R1 4\nautoplay\nuntil LevelWin 15\nwait 6\ntap btnContinue\nwait 3\nmap\n' >"$scratch/win"
kills=$(killsOf "$scratch/win" "$scratch/fresh")
# The records of the features, not the store's own lists.
keys=$(cd "$kills/end/infos" && ls | sed -n 's/\.bin$//p' | grep -v '^__' | tr '\n' ' ')
files() { (cd "$1" && find . -type f -o -type l | sort | xargs -r sha1sum); }

# The folder as it is now read both ways: by the reader, and by a launch on a copy of it.
compare() {
    local what=$1 before read launched
    before=$(files "$scratch/data")
    read=$("$bin/zivoduv-drive" --data "$scratch/data" --records $keys 2>/dev/null)
    [ "$(files "$scratch/data")" = "$before" ] ||
        { echo "$what: the reader changed the folder"; exit 1; }
    rm -rf "$scratch/launched" && cp -r "$scratch/data" "$scratch/launched"
    launched=$(printf 'records %s\n' "$keys" |
        "$bin/zivoduv-drive" --data "$scratch/launched" - 2>/dev/null)
    [ "$(wc -l <<<"$read")" -gt 10 ] && [ "$read" = "$launched" ] || {
        echo "$what: read otherwise than the launch loads it"
        diff <(echo "$read") <(echo "$launched") | cut -c1-160
        exit 1
    }
}

journals=0
for n in $(seq 1 "$(wc -l <"$kills/renames")"); do
    killedAt "$scratch/win" "$n" "$scratch/fresh"
    [ ! -s "$scratch/data/infos/__journal.bin" ] || journals=$((journals + 1))
    compare "killed at rename $n"
    walked 'renames killed' 1 'rename killed'
done
# Enough of the kills leave a step half written for the journal's replay to be read.
test "$journals" -gt 5

while IFS='|' read -r what damage; do
    rm -rf "$scratch/data" && cp -r "$kills/end" "$scratch/data"
    (cd "$scratch/data/infos" && eval "$damage")
    compare "$what"
    walked 'forms of damage' 1 'form of damage'
done <<'DAMAGE'
garbled, its copy standing in|printf 'garbage' >GameData.bin
another record's file in its place|cp Clans.bin GameData.bin
gone with its copy|rm GameData.bin GameData.bak
DAMAGE
sayWalked
