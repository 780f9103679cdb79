# The game is killed before each file rename of a merge level played from the hub on a save far
# into the game, where clans, the race and the rest save beside it: once with the energy coming
# back on its clock during the level, once with energy bought in the level when the basket runs
# low, each to the win and home to the hub. Relaunched on the same data, the event's record (its
# energy and refill clock, tokens, level, attempts, milestones and stickers), the gems and what
# analytics heard are those of the run that was not killed, or the level is still to win with only
# its try's energy spent. Once the last customer is served, the win stands, told once.
# slow: some hundred launches from a save far into the game.
. "$journeys/../support/kill-each.sh"
driveOptions='--now 2027-01-07T12:00:00Z'
"$bin/zivoduv-drive" --data "$scratch/fresh" --seed 1 "$journeys/../support/every-feature.drive" >/dev/null
# Days later the second event runs; the way to the map plays its first level as its lesson.
printf 'map\n' | "$bin/zivoduv-drive" --data "$scratch/fresh" $driveOptions - >/dev/null
cp -r "$scratch/fresh" "$scratch/low"
printf 'merge spend 33\n' | "$bin/zivoduv-drive" --data "$scratch/low" $driveOptions - >/dev/null

# What a check compares: the running event's record, the gems, and how often the events service
# heard a win and analytics heard gems spent.
state() {
    printf 'record MergeEventData\nrecord GameData\n' | drive 2>/dev/null >"$scratch/records"
    python3 - "$scratch/records" "$scratch/data/analytics" <<'PY'
import glob, json, sys
merge, game = (json.loads(line) for line in open(sys.argv[1]) if line.startswith("{"))
event = merge["events"][-1]
event.pop("lastModifiedTime", None)
event["energy"].pop("lastModifiedTime", None)
lines = [json.loads(line) for name in sorted(glob.glob(sys.argv[2] + "/*.jsonl"))
         for line in open(name)]
told = lambda test: sum(1 for line in lines if test(line))
print(json.dumps({
    "event": event,
    "gems": game["currency"]["currencies"][0]["count"],
    "wins told": told(lambda line: line["event"] == "merge_level"
                      and line["values"].get("levelStatus") == "win"),
    "refills told": told(lambda line: line["event"] == "gems_sunk"),
}))
PY
}

# Kills `script` before each rename after those of `start`; from the rename after those of
# `served` on, the level's last customer has been served.
sweep() {
    local kind=$1 fresh=$2 start=$3 served=$4 script=$5 from after total n
    from=$(renamesOf "$start" "$fresh")
    after=$(renamesOf "$served" "$fresh")
    total=$(renamesOf "$script" "$fresh")
    rm -rf "$scratch/data" && cp -r "$fresh" "$scratch/data"
    printf 'map\n' | drive >/dev/null
    state >"$scratch/before"
    rm -rf "$scratch/data" && cp -r "$fresh" "$scratch/data"
    drive <"$script" >/dev/null
    printf 'map\n' | drive >/dev/null
    state >"$scratch/won"
    for n in $(seq $((from + 1)) "$total"); do
        killedAt "$script" "$n" "$fresh"
        printf 'map\n' | drive >/dev/null 2>&1
        state >"$scratch/now"
        python3 - "$scratch/before" "$scratch/won" "$scratch/now" $((n > after)) <<'PY' ||
import json, sys
before, won, now = (json.load(open(f)) for f in sys.argv[1:4])
isServed = sys.argv[4] == "1"
assert won["event"]["nextLevel"] == before["event"]["nextLevel"] + 1, "the unkilled run won nothing"
if now["event"]["nextLevel"] == won["event"]["nextLevel"]:
    for part in won:
        if now[part] != won[part]:
            sys.exit(f"won, but {part} is {json.dumps(now[part])}, not {json.dumps(won[part])}")
    sys.exit(0)
if isServed:
    sys.exit("the last customer was served, yet the level is still to win")
event, was = now["event"], before["event"]
for part in ("token", "nextLevel", "milestones", "specialRewards", "paidReviveLevel"):
    if event[part] != was[part]:
        sys.exit(f"not won, but {part} is {event[part]}, not {was[part]}")
if now["wins told"] != before["wins told"]:
    sys.exit(f"not won, but a win was told: {now['wins told']} times, not {before['wins told']}")
# The energy bought comes with its price; what the try spent stays spent.
bought = now["gems"] != before["gems"]
if bought and now["gems"] != won["gems"]:
    sys.exit(f"the gems are {now['gems']}, neither {before['gems']} nor {won['gems']}")
if bought != (event["energy"]["balance"] > was["energy"]["balance"]):
    sys.exit(f"energy {event['energy']['balance']} with the gems at {now['gems']}")
refills = won["refills told"] if bought else before["refills told"]
if now["refills told"] != refills:
    sys.exit(f"the refill's gems told {now['refills told']} times, not {refills}")
PY
            { echo "$kind, killed at rename $n"; exit 1; }
    done
}

hub='map\ntap btnMergeEvent\nuntil btnPlay 20\n'
home='autoplay\nuntil btnHome 10\ntap btnHome\nuntil btnPlay 20\nwait 5\n'

# The hub stays open until the energy's clock is nearly round, so that it comes back in the level.
printf "$hub" >"$scratch/start"
play="${hub}wait 100\ntap btnPlay\nuntil btnPause 10\n"
printf "${play}merge serve all\n" >"$scratch/served"
printf "$play$home" >"$scratch/play"
sweep 'energy on its clock' "$scratch/fresh" "$scratch/start" "$scratch/served" "$scratch/play"

# Three energy left: the level's wallet sells fifty for gems, and the level is played on them.
play="${hub}tap btnPlay\nuntil btnPause 10\nwait 2\ntap btnAddEnergy\nuntil btnBuy 5\ntap btnBuy\nuntil not btnBuy 10\n"
printf "${play}merge serve all\n" >"$scratch/served"
printf "$play$home" >"$scratch/play"
sweep 'energy bought' "$scratch/low" "$scratch/start" "$scratch/served" "$scratch/play"
test ! -e "$scratch/data/infos.damaged"
