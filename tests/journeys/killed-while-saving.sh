# The game is killed at random moments while it plays and saves; each launch after finds every
# record whole, and the progress made before the kills is still there.
# slow: six campaigns, each played until it has won a level before it is killed.
# The driver's game is its child, so this shell's own too.
. "$journeys/../../tools/scripts/kill-own.sh"
. "$journeys/../support/walked.sh"
level='expect record GameData /levelProgressData/levelProgressDetailsCollection/0/level'
printf 'map\ncampaign 3\nmap\n' >"$scratch/play"
"$bin/zivoduv-drive" --data "$scratch/data" "$scratch/play" >/dev/null
before=$(printf 'record GameData\n' | "$bin/zivoduv-drive" --data "$scratch/data" - | grep -o '"level":[0-9]*' | head -1)

printf 'map\ncampaign 20\n' >"$scratch/long"
for pause in 0.3 1.1 1.7 2.4 3.2 4.1; do
    "$bin/zivoduv-drive" --data "$scratch/data" "$scratch/long" >"$scratch/playing" 2>/dev/null &
    driver=$!
    # Each kill comes a while after this launch has won a level, however busy the machine is.
    for _ in $(seq 1200); do grep -q ': won' "$scratch/playing" && break; sleep 0.1; done
    sleep "$pause"
    game=$(pgrep -P "$driver" || true)
    killOwn -KILL ${game:-$driver}
    wait "$driver" || true
    test ! -e "$scratch/data/infos.damaged"
    printf 'map\n' | "$bin/zivoduv-drive" --data "$scratch/data" - >/dev/null
    walked 'moments killed' 1 'moment killed'
done

test ! -e "$scratch/data/infos.damaged"
after=$(printf 'record GameData\n' | "$bin/zivoduv-drive" --data "$scratch/data" - | grep -o '"level":[0-9]*' | head -1)
echo "level $before -> $after" >&2
test "${after#*:}" -gt "${before#*:}"
sayWalked
