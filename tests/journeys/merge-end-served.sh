# The event runs out on the clock of services served on their own, as a real server's runs on while
# a device is put away. On the first device it runs out while the player stands idle on the map: the
# map brings its end up by itself, and its collect pays milestone 1's coins into the save and onto
# the counter at once. On the second it has run out before the next launch, which brings the end.
# Neither pays them again at a relaunch.
# slow: two devices play to the event's first milestone against a server.
. "$journeys/../../tools/scripts/serve-services.sh"
server= game=
trap 'killOwn $server $game' EXIT
coins=/currency/currencies/1/count
# The server's clock stands where it was started: it is moved on by starting it again, at the same
# address, at a later date.
at() {
    [ -z "${server:-}" ] || { killOwn $server; wait $server || true; }
    now=$1
    # Not holding the first device's script open, which would never end.
    serve 3>&-
    address=${url#http://}
}
# Plays to milestone 1, which 25 tokens reach, with the day's gift taken at the relaunch: 320 coins.
reach() {
    printf 'tutorials seen\nmap\n'
    cat "$journeys/../support/open-merge-event.drive"
    cat <<SCRIPT
merge tokens 25
wait 3
map
restart
map
expect record GameData $coins 320
SCRIPT
}
at 2027-01-04T12:00:00Z

reach | "$bin/zivoduv-drive" --data "$scratch/later" --services "$url" --now "$now" - >/dev/null

# The first device reads its script a line at a time and runs no frame while it waits for the
# next: the server is moved on between two lines.
mkfifo "$scratch/script"
"$bin/zivoduv-drive" --data "$scratch/idle" --services "$url" --now "$now" - <"$scratch/script" >"$scratch/out" &
game=$!
exec 3>"$scratch/script"
{ reach; echo record MergeEventData; } >&3
started=
while [ -z "$started" ] && isOwn $game; do
    sleep 0.1
    started=$(grep -o '"eventStartedOn":[0-9]*' "$scratch/out" | head -1 | cut -d: -f2) || true
done
[ -n "$started" ] || { echo "the first device never told when its event began"; exec 3>&-; wait $game; exit 1; }
minutes=$(python3 -c 'import json, sys; print(json.load(open(sys.argv[1]))["events"][0]["duration"])' \
    "$journeys/../../content/merge/Configs/MergeEvent/config.json")
ends=$((started + minutes * 60))
stamp() { date -u -d "@$1" +%Y-%m-%dT%H:%M:%SZ; }

# Both are away until some ten minutes before the end.
at "$(stamp $((ends - 600)))"
cat >&3 <<SCRIPT
skip 258600
wait 2
expect not btnCollect
until btnCollect 900
wait 1
shot merge-end-served.png
tap btnCollect
map
wait 10
expect record GameData $coins 520
expect text 520
expect events cloud coin_sourced 1 a_custom_attrib_1 "merge_event"
restart
map
wait 3
expect record MergeEventData /events/0/milestones/0/status 2
expect events cloud coin_sourced 1 a_custom_attrib_1 "merge_event"
# The house's quest that was finished and never claimed is paid with the day's end, on its own:
# 500 coins and 10 trophies.
expect record Clans /TotalTrophiesCollectedLifetime 10
expect record GameData $coins 1020
SCRIPT
exec 3>&-
wait $game

# The second comes back an hour after the end. Before the end, the launch brings the house's quest
# (500 coins, as above), the day's gift and the pass's season end (100 coins) from the server.
at "$(stamp $((ends + 3600)))"
"$bin/zivoduv-drive" --data "$scratch/later" --services "$url" --now "$now" - <<SCRIPT
map
wait 10
expect events cloud coin_sourced 1 a_custom_attrib_1 "merge_event"
expect record MergeEventData /events/0/milestones/0/status 2
expect record GameData $coins 1120
expect text 1,120
restart
map
wait 3
expect events cloud coin_sourced 1 a_custom_attrib_1 "merge_event"
expect record GameData $coins 1120
SCRIPT
