# The kill sweeps of a level's end: sourced after kill-each.sh. `sweep KIND START SCRIPT FRESH`
# plays SCRIPT on a copy of FRESH killed before each rename after those of START, and checks that
# each relaunch leaves the level's end paid and told whole or not at all (`level-end.py`). `launch`
# is what each relaunch plays (the map by default), `relaunchAt` its date.

# The launches after a kill, and after the runs it is compared with: at the time of play, or, with
# `relaunchAt` set, at that date.
later() { rm -f "$scratch/records-after-kill"; "$bin/zivoduv-drive" --data "$scratch/data" ${relaunchAt:+--now "$relaunchAt"} -; }
records() {
    driveOptions="$driveOptions${relaunchAt:+ --now $relaunchAt}" recordLines GameData SubscribersData \
        PiggyBankData BattlePassData CookathonEventData StrekEventData RaceEvent LEVEL_LOSE_COUNTER \
        KVRData WonLevelMark AchievementData ClanQuests LifeSystem AdsCacheData
}
parts() { records | python3 "$journeys/../support/level-end.py" "$scratch/data" /dev/stdin; }
# To the map, or for a while where the way to the map would play on.
relaunch() { printf '%s\n' "${launch:-map}" | later >/dev/null 2>&1; }

# Plays `script` on a copy of `fresh` killed before each rename after those of `start`.
sweep() {
    local kind=$1 start=$2 script=$3 fresh=$4 from total
    # The renames that the script shares with `start`, in order: those `start` makes as it quits
    # are not the script's.
    from=$(awk 'NR == FNR { start[FNR] = $2; next } start[FNR] != $2 { exit } { n = FNR } END { print n + 0 }' \
        "$(killsOf "$start" "$fresh")/renames" "$(killsOf "$script" "$fresh")/renames")
    total=$(renamesOf "$script" "$fresh")
    playedWhole "$script" "$fresh"
    relaunch
    parts >"$scratch/paid"
    killedAt "$script" $((from + 1)) "$fresh"
    relaunch
    parts >"$scratch/unpaid"
    killPoints "$script" $((from + 1)) "$fresh" >"$scratch/kill-points"
    walked 'level ends' 1 'level end'
    inShares killedAtEach "$kind" "$script" "$fresh"
    echo "$kind: renames $((from + 1))-$total" >&2
}
# The kills of a sweep that fall to this share, each against the runs unkilled and killed first.
killedAtEach() {
    local kind=$1 script=$2 fresh=$3 n i=0
    for n in $(cat "$scratch/kill-points"); do
        isMine $((i++)) || continue
        killedAt "$script" "$n" "$fresh"
        relaunch
        parts >"$scratch/now"
        python3 - "$journeys/../support" "$scratch/unpaid" "$scratch/paid" "$scratch/now" <<'PY' || { echo "$kind, killed at rename $n"; exit 1; }
import json, sys
sys.path.insert(0, sys.argv[1])
from level_ends import ended, differences
unpaid, paid, now = (json.load(open(f)) for f in sys.argv[2:])
if ended(unpaid) == ended(paid):
    sys.exit("the level's end changed nothing")
if now == paid or ended(now) == ended(unpaid):
    sys.exit(0)
for path, value, due in differences(now, paid):
    print(f"{path} is {json.dumps(value)[:120]}, where the run that was not killed has "
          f"{json.dumps(due)[:120]}")
for path, value, due in differences(ended(now), ended(unpaid)):
    print(f"{path} is {json.dumps(value)[:120]}, where the first kill left {json.dumps(due)[:120]}")
sys.exit(1)
PY
        walked 'renames killed' 1 'rename killed'
    done
}
