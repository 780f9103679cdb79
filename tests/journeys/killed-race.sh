# The game is killed before each file rename while a won round's reward is taken. Relaunched on
# the same data, the player has it exactly once: taken before the kill, or still due and taken on
# the way to the map, and the race has moved on to its next round once; analytics has heard of it
# as a run that was not killed tells it.
# slow: some dozens of launches of the game.
. "$journeys/../support/kill-each.sh"
# The round is won an hour before the launches that follow, so that its race still runs for them.
{ printf 'tutorials seen\nmap\n'; cat "$journeys/../support/open-race.drive"
  cat <<'SCRIPT'
race fuel 60
restart
map RaceReward
expect record RaceEvent /raceEventRoundProgress/0/roundStatus 2
SCRIPT
} >"$scratch/win"
"$bin/zivoduv-drive" --data "$scratch/won" --now 2027-01-04T11:00:00Z "$scratch/win" >/dev/null
# The launch's own rewards of the day are taken first, so that only the race's remain.
rm -rf "$scratch/data" && cp -r "$scratch/won" "$scratch/data"
printf 'map RaceReward\n' | drive >/dev/null
cp -r "$scratch/data" "$scratch/fresh"
coins=$(value GameData /currency/currencies/1/count)

printf 'map RaceReward\ntap btnContinue\nuntil Rewards 5\ntap btnCollect\nuntil not Rewards 5\nwait 2\n' >"$scratch/claim"
# What analytics hears of the reward when nothing kills the game.
playedWhole "$scratch/claim" "$scratch/fresh"
printf 'map\n' | drive >/dev/null
finished=$(heard cloud race_fin) sourced=$(heard cloud coin_sourced)
test "$finished" -gt 0
checkRace() {
    echo "expect record GameData /currency/currencies/1/count $((coins + 500))"
    echo "expect events cloud race_fin $finished"
    echo "expect events cloud coin_sourced $sourced"
    echo 'expect record RaceEvent /raceEventRoundProgress/0/isRewardClaimed true'
    echo 'expect record RaceEvent /currentRoundIndex 1'
    echo 'expect record RemainingRewards / []'
}
killEach "$scratch/claim" checkRace
sayWalked
