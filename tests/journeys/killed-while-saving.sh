# The game is killed at random moments while it plays and saves; each launch after finds every
# record whole, and the progress made before the kills is still there.
# slow: it counts on a campaign making progress within seconds of wall time.
level='expect record GameData /levelProgressData/levelProgressDetailsCollection/0/level'
printf 'map\ncampaign 3\nmap\n' >"$scratch/play"
"$bin/zivoduv-drive" --data "$scratch/data" "$scratch/play" >/dev/null
before=$(printf 'record GameData\n' | "$bin/zivoduv-drive" --data "$scratch/data" - | grep -o '"level":[0-9]*' | head -1)

printf 'map\ncampaign 20\n' >"$scratch/long"
for pause in 2.3 3.1 3.7 4.4 5.2 6.1; do
    "$bin/zivoduv-drive" --data "$scratch/data" "$scratch/long" >/dev/null 2>&1 &
    driver=$!
    sleep "$pause"
    game=$(pgrep -P "$driver" || true)
    kill -KILL ${game:-$driver} 2>/dev/null || true
    wait "$driver" || true
    test ! -e "$scratch/data/infos.damaged"
    printf 'map\n' | "$bin/zivoduv-drive" --data "$scratch/data" - >/dev/null
done

test ! -e "$scratch/data/infos.damaged"
after=$(printf 'record GameData\n' | "$bin/zivoduv-drive" --data "$scratch/data" - | grep -o '"level":[0-9]*' | head -1)
echo "level $before -> $after" >&2
test "${after#*:}" -gt "${before#*:}"
