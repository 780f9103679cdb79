# The game is killed before each file rename from the race's first save as it opens by itself,
# through its lesson and its info screen, to its main screen. Relaunched on the same data and played
# on to the map, and into the race where it has not taught yet, the player has been taught the
# race, and analytics has heard of the lesson once, as a run that was not killed tells it.
# slow: a dozen launches of the game, some to the race.
. "$journeys/../support/kill-each.sh"
printf '%s\n' 'tutorials seen' 'clans seen' 'room seen' 'battle pass seen' 'cookathon seen' \
    'announcements seen' 'streak seen' 'community seen' map 'play W1R1 12 upgraded' autoplay |
    "$bin/zivoduv-drive" --data "$scratch/fresh" - >/dev/null
printf 'map RaceLesson\nfollow\nuntil RaceInfo 5\ntap btnOk\nuntil RaceMain 5\nwait 1\n' >"$scratch/lesson"
told() {
    cat "$scratch"/data/analytics/cloud*.jsonl | python3 -c '
import json, sys
print(sum(1 for line in sys.stdin if json.loads(line)["event"] == "ftue"
          and json.loads(line)["values"].get("a_custom_attrib_1") == "race_tutorial"))'
}
rm -rf "$scratch/data" && cp -r "$scratch/fresh" "$scratch/data"
test "$(told)" = 0
drive <"$scratch/lesson" >/dev/null
test "$(told)" = 1
# The launch's own gifts of the day come first; the kills begin at the race's first save.
from=$(awk '/\/RaceEvent\.bin$/ { print $1; exit }' "$(killsOf "$scratch/lesson" "$scratch/fresh")/renames")
test "$(renamesOf "$scratch/lesson" "$scratch/fresh")" -gt $((from + 3))
# Killed before its lesson, the race opens by itself no more, and teaches at the player's first tap.
teach='tap btnRace\nuntil RaceLesson 10\nfollow\nuntil RaceInfo 10\ntap btnOk\nuntil RaceMain 5\nwait 1'
for n in $(killPoints "$scratch/lesson" "$from" "$scratch/fresh"); do
    killedAt "$scratch/lesson" "$n" "$scratch/fresh"
    printf 'map\nwait 3\n' | drive >/dev/null 2>&1
    if [ "$(value RaceEvent /isFTUEShown)" != true ]; then
        printf 'map\n%b\n' "$teach" | drive >/dev/null 2>&1 || { echo "killed at rename $n: the race never taught"; exit 1; }
    fi
    test "$(value RaceEvent /isFTUEShown)" = true || { echo "killed at rename $n: the race was never taught"; exit 1; }
    test "$(told)" = 1 || { echo "killed at rename $n: the race's lesson told $(told) times"; exit 1; }
    walked 'renames killed' 1 'rename killed'
done
echo "the race's lesson: renames $from-$(renamesOf "$scratch/lesson" "$scratch/fresh")" >&2
sayWalked
