# The game is killed before each file rename from the room icon's lesson to the room. Relaunched on
# the same data and played on to the map, the player has been taught the icon, and analytics has
# heard of the lesson once, as a run that was not killed tells it.
# slow: some dozens of launches of the game.
. "$journeys/../support/kill-each.sh"
printf '%s\n' 'cookathon seen' 'announcements seen' 'tutorials seen' 'clans seen' map \
    'play W1R1 10 upgraded' autoplay 'map PiggyBank' 'tap btnClose' 'map FeatureUnlock' |
    "$bin/zivoduv-drive" --data "$scratch/fresh" - >/dev/null
printf 'map PlayerRoomIconTutorial\nwait 1\nfollow 1\nuntil PlayerRoomMain 30\nwait 1\n' >"$scratch/lesson"
rm -rf "$scratch/data" && cp -r "$scratch/fresh" "$scratch/data"
drive <"$scratch/lesson" >/dev/null
test "$(heard cloud ftue)" -gt 0
told() {
    cat "$scratch"/data/analytics/cloud*.jsonl | python3 -c '
import json, sys
print(sum(1 for line in sys.stdin if json.loads(line)["event"] == "ftue"
          and json.loads(line)["values"].get("a_custom_attrib_1") == "player_room_icon"))'
}
test "$(told)" = 1
for n in $(killPoints "$scratch/lesson" 1 "$scratch/fresh"); do
    killedAt "$scratch/lesson" "$n" "$scratch/fresh"
    printf 'map\nwait 3\n' | drive >/dev/null 2>&1
    test "$(value Room_1 /ftueIndex)" != 0 || { echo "killed at rename $n: the icon was never taught"; exit 1; }
    test "$(told)" = 1 || { echo "killed at rename $n: the icon's lesson told $(told) times"; exit 1; }
    walked 'renames killed' 1 'rename killed'
done
sayWalked
