# The developer panel's cheats that grant (coins, gems, a booster's stock, followers, the piggy
# bank's gems, the pass's points, race fuel, the cookathon's seconds, room cash) and its claim of every pass
# reward: the game is killed before each file rename, one launch per rename. Relaunched on the same
# data, each cheat has paid once or not at all, never a later one without those before it, and a
# claimed reward is paid once with the mark that it was claimed.
# slow: some hundred launches of the game.
. "$journeys/../support/kill-each.sh"
export ZIVODUV_DEBUG_DEVICE=on
{ printf 'tutorials seen\nclans seen\nmap\n'; cat "$journeys/../support/open-race.drive"
  printf 'map\n'; } >"$scratch/far"
"$bin/zivoduv-drive" --data "$scratch/fresh" "$scratch/far" >/dev/null
printf 'map\n' | "$bin/zivoduv-drive" --data "$scratch/fresh" - >/dev/null

# What each cheat changes, in the order Apply runs them.
watched='GameData /currency/currencies/1/count
GameData /currency/currencies/0/count
GameData /boosters/preGame
SubscribersData /subscriberCount
PiggyBankData /currencyCollected
BattlePassData /eventProgressData
RaceEvent /raceEventRoundProgress/0/participantData/0/score
CookathonEventData /totalStreamtime
GameData /currency/currencies/2/count
RemainingRewards /'
# The watched values of $scratch/data after a visit to the map, one JSON line each.
snapshot() {
    { echo map; cut -d' ' -f1 <<<"$watched" | sed 's/^/record /'; } | drive 2>/dev/null | tail -n 10 |
        python3 -c '
import json, sys
pointers = sys.argv[1].splitlines()
for line, watched in zip(sys.stdin, pointers):
    value = json.loads(line)
    try:
        for step in filter(None, watched.split(" ", 1)[1].split("/")):
            value = value[step if isinstance(value, dict) else int(step)]
    except (KeyError, IndexError, TypeError):
        value = None
    print(json.dumps(value, sort_keys=True))' "$watched"
}
# The values after the kill are each the one before or the one after the whole script, and the
# changed ones come first.
settled() {
    snapshot >"$scratch/now"
    python3 - "$scratch/before" "$scratch/after" "$scratch/now" <<'CHECK'
import sys
before, after, now = (open(name).read().splitlines() for name in sys.argv[1:])
done = []
for b, a, n in zip(before, after, now):
    if b == a:
        continue
    if n not in (a, b):
        sys.exit(f"neither before nor after: {n}")
    done.append(n == a)
if done != sorted(done, reverse=True):
    sys.exit(f"a later cheat paid without an earlier one: {done}")
CHECK
}
checkSettled() { if settled >&2; then echo map; else echo 'the cheats paid out of turn'; fi; }

cat >"$scratch/apply" <<'SCRIPT'
map
debug
until DebugPanel
tap tabcheatsPage
tap cheat10
type 500
tap cheat20
type 50
tap cheat30
type 9
tap cheat70
type 10
tap cheat100
type 20
tap cheat120
type 40
tap cheat130
type 5
tap cheat140
type 30
tap cheat160
type 40
tap btnApply
wait 1
SCRIPT
rm -rf "$scratch/data" && cp -r "$scratch/fresh" "$scratch/data"
snapshot >"$scratch/before"
"$bin/zivoduv-drive" --data "$scratch/data" "$scratch/apply" >/dev/null
snapshot >"$scratch/after"
test "$(paste -d'\n' "$scratch/before" "$scratch/after" | uniq -u | wc -l)" = 18
cp -r "$scratch/data" "$scratch/points"
killEach "$scratch/apply" checkSettled

# With the pass's points above its first milestones, every reward up to them is claimed at once.
printf 'map\ndebug\nuntil DebugPanel\ntap tabactionsPage\ntap debugClaimAllPassRewards\nuntil Rewards 10\ntap btnCollect\nwait 3\nmap\n' >"$scratch/claim"
rm -rf "$scratch/data" && cp -r "$scratch/points" "$scratch/data"
snapshot >"$scratch/before"
"$bin/zivoduv-drive" --data "$scratch/data" "$scratch/claim" >/dev/null
snapshot >"$scratch/after"
# A claim leaves its mark in the pass and pays into the wallet.
test "$(sed -n 6p "$scratch/before")" != "$(sed -n 6p "$scratch/after")"
test "$(head -n 2 "$scratch/before")" != "$(head -n 2 "$scratch/after")"
checkClaimed() {
    snapshot >"$scratch/now"
    if cmp -s "$scratch/now" "$scratch/before" || cmp -s "$scratch/now" "$scratch/after"; then
        echo map
    else
        diff "$scratch/before" "$scratch/now" >&2
        echo 'the claim paid without its mark, or its mark without the pay'
    fi
}
killEach "$scratch/claim" checkClaimed "$scratch/points"
sayWalked
