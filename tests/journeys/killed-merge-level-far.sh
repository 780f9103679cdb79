# The game is killed before each file rename of a merge level played from the hub on a save far
# into the game, where clans, the race and the rest save beside it: with the energy coming back on
# its clock during the level, with energy bought in the level when the basket runs low, and with
# the revive that brings energy, each to the win and home to the hub; once with the event over at
# the next launch, which its end opens on; and once lost. Relaunched on
# the same data, the event's record (its energy and refill clock, tokens, level, attempts,
# milestones, stickers and counts), the wallet, the other records a level's end could touch and
# what analytics heard are those of the run that was not killed; or the level is still to win, with
# only its try's energy spent and what it bought paid with its price. Once the last customer is
# served, the win stands, told once. A loss counts once with its telling, or not at all.
# slow: some two hundred launches from a save far into the game.
. "$journeys/../support/kill-each.sh"
driveOptions='--now 2027-01-07T12:00:00Z'
# The relaunch after a kill comes ten minutes on, so that energy comes back by the refill clock
# that was saved; or, with `relaunchAt` set, at that date.
later() { "$bin/zivoduv-drive" --data "$scratch/data" --now "${relaunchAt:-2027-01-07T12:10:00Z}" -; }
"$bin/zivoduv-drive" --data "$scratch/far" --seed 1 "$journeys/../support/every-feature.drive" >/dev/null
# Days later the second event runs; the way to the map plays its first level as its lesson. Its
# tokens are six short of the second milestone, which the level's win reaches.
printf 'map\nmerge tokens 8\n' | "$bin/zivoduv-drive" --data "$scratch/far" $driveOptions - >/dev/null

# What a check compares: the running event's record and the event's counts, the wallet, the
# other records, and how often the events service heard a win and analytics heard gems spent.
state() {
    printf 'record %s\n' MergeEventData GameData LEVEL_LOSE_COUNTER AchievementData ClanQuests \
        LifeSystem | later 2>/dev/null >"$scratch/records"
    python3 - "$scratch/records" "$scratch/data/analytics" <<'PY'
import glob, json, sys
def bare(value):
    if isinstance(value, dict):
        return {k: bare(v) for k, v in value.items() if k not in ("lastModifiedTime", "timesSaved", "sessionCount")}
    return [bare(v) for v in value] if isinstance(value, list) else value
merge, game, *others = (bare(json.loads(line)) for line in open(sys.argv[1]) if line.startswith("{"))
event = merge.pop("events")[-1]
# What a purchase with gems changes.
wallet = {"gems": game["currency"]["currencies"][0].pop("count"),
          "total": game["currency"].pop("total"),
          "spent": game["analyticsData"].pop("totalGemsSpent")}
lines = [json.loads(line) for name in sorted(glob.glob(sys.argv[2] + "/*.jsonl"))
         for line in open(name)]
told = lambda test: sum(1 for line in lines if test(line))
print(json.dumps({
    "event": event,
    "counts": merge,
    "wallet": wallet,
    "others": [game] + others,
    "wins told": told(lambda line: line["event"] == "merge_level"
                      and line["values"].get("levelStatus") == "win"),
    "gems told": told(lambda line: line["event"] == "gems_sunk"),
    "track told": told(lambda line: line["event"] in ("merge_ms_unlock", "merge_sticker_unlock")),
    "losses told": told(lambda line: line["event"] == "merge_level"
                        and line["values"].get("levelStatus") == "lose"),
}))
PY
}

# The state once `script` (none: nothing) is played on a copy of `fresh`, relaunched later at the hub.
played() {
    rm -rf "$scratch/data" && cp -r "$1" "$scratch/data"
    [ -z "${2:-}" ] || drive <"$2" >/dev/null
    printf "${relaunch:-$hub}" | later >/dev/null
    state
}

# Kills `script` before each rename after those of `start`; from the rename after those of
# `served` on, the level's last customer has been served.
sweep() {
    local kind=$1 fresh=$2 start=$3 served=$4 script=$5 from after total n
    from=$(renamesOf "$start" "$fresh")
    after=$(renamesOf "$served" "$fresh")
    total=$(renamesOf "$script" "$fresh")
    played "$fresh" >"$scratch/before"
    played "$fresh" "$script" >"$scratch/won"
    walked 'level ends' 1 'level end'
    for n in $(killPoints "$script" $((from + 1)) "$fresh"); do
        killedAt "$script" "$n" "$fresh"
        printf "${relaunch:-$hub}" | later >/dev/null 2>&1
        state >"$scratch/now"
        python3 - "$scratch/before" "$scratch/won" "$scratch/now" $((n > after)) <<'PY' ||
import json, sys
before, won, now = (json.load(open(f)) for f in sys.argv[1:4])
isServed = sys.argv[4] == "1"
assert won["event"]["nextLevel"] == before["event"]["nextLevel"] + 1, "the unkilled run won nothing"
assert won["others"] == before["others"], "a merge level changed another record"
if now["event"]["nextLevel"] == won["event"]["nextLevel"]:
    for part in won:
        if now[part] != won[part]:
            sys.exit(f"won, but {part} is {json.dumps(now[part])}, not {json.dumps(won[part])}")
    sys.exit(0)
if isServed:
    sys.exit("the last customer was served, yet the level is still to win")
event, was = now["event"], before["event"]
for part in ("token", "nextLevel", "milestones", "specialRewards"):
    if event[part] != was[part]:
        sys.exit(f"not won, but {part} is {event[part]}, not {was[part]}")
for part in ("others", "wins told", "track told"):
    if now[part] != before[part]:
        sys.exit(f"not won, but {part} is {json.dumps(now[part])}, not {json.dumps(before[part])}")
# Energy or a revive bought comes with its price, told once; what the try spent stays spent.
bought = now["wallet"] != before["wallet"]
if bought and now["wallet"] != won["wallet"]:
    sys.exit(f"the wallet is {now['wallet']}, neither {before['wallet']} nor {won['wallet']}")
gems = now["wallet"]["gems"]
if bought != (event["energy"]["balance"] > was["energy"]["balance"]):
    sys.exit(f"energy {event['energy']['balance']} with the gems at {gems}")
if event["paidReviveLevel"] not in (was["paidReviveLevel"], was["nextLevel"] if bought else 0):
    sys.exit(f"a revive kept for level {event['paidReviveLevel']} with the gems at {gems}")
told = won["gems told"] if bought else before["gems told"]
if now["gems told"] != told:
    sys.exit(f"gems spent told {now['gems told']} times, not {told}")
PY
            { echo "$kind, killed at rename $n"; exit 1; }
        walked 'renames killed' 1 'rename killed'
    done
}

# The relaunch after a kill opens the hub too, which marks what the tokens reached.
hub='map\ntap btnMergeEvent\nuntil btnPlay 20\nwait 5\n'
home='autoplay\nuntil btnHome 10\ntap btnHome\nuntil btnPlay 20\nwait 5\n'
printf "$hub" >"$scratch/start"
walk() {
    local kind=$1 fresh=$2 play=$3
    printf "${play}merge serve all\n" >"$scratch/served"
    printf "$play$home" >"$scratch/play"
    sweep "$kind" "$fresh" "$scratch/start" "$scratch/served" "$scratch/play"
}

# The hub stays open until the energy's clock is nearly round, so that it comes back in the level.
walk 'energy on its clock' "$scratch/far" "${hub}wait 95\ntap btnPlay\nuntil btnPause 10\n"

# The event ends before the next launch, which opens on the map and its end: the win's tokens and
# the milestone they reach count in the event they were played in, before its end collects them.
relaunchAt=2027-01-10T13:00:00Z relaunch='map\nwait 5\n' \
    walk 'the event over at the next launch' "$scratch/far" "${hub}tap btnPlay\nuntil btnPause 10\n"

# Three energy left: the level's wallet sells fifty for gems, and the level is played on them.
cp -r "$scratch/far" "$scratch/low"
printf 'merge spend 33\n' | "$bin/zivoduv-drive" --data "$scratch/low" $driveOptions - >/dev/null
walk 'energy bought' "$scratch/low" \
    "${hub}tap btnPlay\nuntil btnPause 10\nwait 2\ntap btnAddEnergy\nuntil btnBuy 5\ntap btnBuy\nuntil not btnBuy 10\n"

# Twice the revive turned down: the third time it also offers energy, and is bought with it.
cp -r "$scratch/far" "$scratch/declined"
lose="${hub}tap btnPlay\nuntil btnPause 10\nuntil btnPrimary 240\ntap btnClose\nuntil btnPlay 20\n"
printf "$lose$lose" | "$bin/zivoduv-drive" --data "$scratch/declined" $driveOptions - >/dev/null
walk 'revived with energy' "$scratch/declined" \
    "${hub}tap btnPlay\nuntil btnPause 10\nuntil btnSecondary 240\ntap btnSecondary\nwait 2\n"

# The revive turned down: the level is lost, and the declines count one more, told once with it.
printf "$lose" >"$scratch/play"
from=$(renamesOf "$scratch/start" "$scratch/far")
played "$scratch/far" >"$scratch/before"
played "$scratch/far" "$scratch/play" >/dev/null
test "$(value MergeEventData /levelLostCount)" = 1
walked 'level ends' 1 'level end'
for n in $(killPoints "$scratch/play" $((from + 1)) "$scratch/far"); do
    killedAt "$scratch/play" "$n" "$scratch/far"
    printf "$hub" | later >/dev/null 2>&1
    state >"$scratch/now"
    python3 - "$scratch/before" "$scratch/now" <<'PY' || { echo "lost, killed at rename $n"; exit 1; }
import json, sys
before, now = (json.load(open(f)) for f in sys.argv[1:3])
lost = now["counts"]["levelLostCount"] - before["counts"]["levelLostCount"]
if lost not in (0, 1) or now["losses told"] - before["losses told"] != lost:
    sys.exit(f"{lost} more lost, told {now['losses told'] - before['losses told']} times")
for part in ("token", "nextLevel", "milestones", "specialRewards"):
    if now["event"][part] != before["event"][part]:
        sys.exit(f"lost, but {part} is {now['event'][part]}, not {before['event'][part]}")
for part in ("others", "wallet", "wins told", "track told", "gems told"):
    if now[part] != before[part]:
        sys.exit(f"lost, but {part} is {json.dumps(now[part])}, not {json.dumps(before[part])}")
PY
    walked 'renames killed' 1 'rename killed'
done
test ! -e "$scratch/data/infos.damaged"
sayWalked
