# The file of the game's small flags (the tutorials seen, music and sound) is garbled with its copy:
# both are set aside, and once the cloud save has answered the player is told that these start
# afresh, until they close the word of it. Killed before any rename of that launch, the next launch
# tells the same.
. "$journeys/../support/kill-each.sh"
printf 'map\nplay W1R1 3\nautoplay\nmap\n' | "$bin/zivoduv-drive" --data "$scratch/fresh" - >/dev/null 2>&1
for file in preferences.json preferences.json.bak; do
    yes $'\xfe{garbage' | head -c 300 >"$scratch/fresh/$file" || true
done
cat >"$scratch/told" <<'END'
wait 3
tap playAsGuest
until txtMessage 30
expect text Could not be brought back, and starting afresh
expect text the tutorials you have seen, and your music and sound choices
END

rm -rf "$scratch/data" && cp -r "$scratch/fresh" "$scratch/data"
strace -f -qq -e trace=rename -o "$scratch/renames" "$bin/zivoduv-drive" --data "$scratch/data" "$scratch/told" >/dev/null 2>&1
test -e "$scratch/data/damaged/preferences.json.1"
test -e "$scratch/data/damaged/preferences.json.bak.1"
renames=$(grep -c 'rename(' "$scratch/renames")
test "$renames" -gt 3
# Told again until it is closed, and then no more.
{ cat "$scratch/told"; printf 'map\n'; } | drive >/dev/null
printf 'wait 3\ntap playAsGuest\nwait 10\nexpect not txtMessage\n' | drive >/dev/null

for n in $(seq 1 "$renames"); do
    killedAt "$scratch/told" "$n" "$scratch/fresh"
    drive <"$scratch/told" >/dev/null 2>"$scratch/log" ||
        { tail -3 "$scratch/log"; echo "after the kill at rename $n, the player was not told"; exit 1; }
    walked 'renames killed' 1 'rename killed'
done
sayWalked
