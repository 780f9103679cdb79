# The game is killed before each file rename of Collect on the screen of what an ended season still
# owed, one launch per rename. Relaunched on the same data, the season's rewards have been paid
# exactly once with their marks, and analytics has heard of them once: by the tap, or else by the
# screen as the relaunch sweeps it away, as it pays what it still owes whenever it goes.
. "$journeys/../support/kill-each.sh"
sed -n '/^tutorials seen$/,/^expect record LifeSystem/p' "$journeys/battle-pass-end.journey" |
    grep -v '^expect' >"$scratch/season"
printf 'skip 260000\n' >>"$scratch/season"
"$bin/zivoduv-drive" --data "$scratch/fresh" "$scratch/season" >/dev/null

cat >"$scratch/collect" <<'SCRIPT'
map BattlePassUnclaimed
until BattlePassUnclaimed 20
wait 1
tap btnCollectAll
until Rewards 10
wait 3
SCRIPT
# What the folder holds before Collect, and after it and the relaunch that follows each kill when
# nothing kills the game: the relaunch's map has gifts of its own to give.
marks() {
    echo "$(value BattlePassData /eventProgressData/3/freeTierClaimedRewards)" \
        "$(value BattlePassData /eventProgressData/3/paidTierClaimedRewards)"
}
wallet() {
    echo "$(value GameData /currency/currencies/0/count)" \
        "$(value GameData /currency/currencies/1/count)"
}
# What analytics heard of the season's rewards, by log and event.
told() {
    cat "$scratch"/data/analytics/*.jsonl 2>/dev/null | python3 -c '
import collections, json, sys
counts = collections.Counter()
for line in sys.stdin:
    if "bp_unclaimed_reward" in line:
        counts[json.loads(line)["event"]] += 1
print(json.dumps(dict(sorted(counts.items()))))'
}
rm -rf "$scratch/data" && cp -r "$scratch/fresh" "$scratch/data"
marksBefore=$(marks) walletBefore=$(wallet) toldBefore=$(told)
playedWhole "$scratch/collect" "$scratch/fresh"
printf 'map\n' | drive >/dev/null
marksPaid=$(marks) walletPaid=$(wallet) toldPaid=$(told)
test "$marksPaid" != "$marksBefore" && test "$walletPaid" != "$walletBefore" &&
    test "$toldPaid" != "$toldBefore"

checkCollect() {
    if [ "$(marks)" != "$marksPaid" ]; then
        echo "the season's rewards are marked $(marks), not $marksPaid"
    elif [ "$(wallet)" != "$walletPaid" ]; then
        echo "the wallet holds $(wallet), not $walletPaid"
    elif [ "$(told)" != "$toldPaid" ]; then
        echo "analytics heard $(told) of the rewards, not $toldPaid"
    else
        echo map
    fi
    echo map
}
killEach "$scratch/collect" checkCollect
sayWalked
