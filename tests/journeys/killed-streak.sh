# The game is killed before each file rename while a streak's milestone is claimed. Relaunched on
# the same data, the player has its coins exactly once: claimed before the kill, or still due and
# claimed on the way to the map, and the event is over for the player, told once.
# slow: some dozens of launches of the game.
. "$journeys/../support/kill-each.sh"
cat >"$scratch/reach" <<'SCRIPT'
tutorials seen
map
play W1R1 8 upgraded
autoplay
map StreakEvent
until btnClose 10
wait 4
tap btnClose
map
tap btnPlay
until PreLevel 5
tap btnStart
autoplay
map
tap btnPlay
until PreLevel 5
tap btnStart
autoplay
map StreakMilestone
expect record StrekEventData /updatedStreak 2
SCRIPT
# The milestone is reached an hour before the launches that follow, so that its event still runs.
"$bin/zivoduv-drive" --data "$scratch/reached" --now 2027-01-04T11:00:00Z "$scratch/reach" >/dev/null
# The launch's own rewards of the day are taken first, so that only the milestone's remain.
rm -rf "$scratch/data" && cp -r "$scratch/reached" "$scratch/data"
printf 'map StreakMilestone\n' | drive >/dev/null
cp -r "$scratch/data" "$scratch/fresh"
coins=$(value GameData /currency/currencies/1/count)

printf 'map StreakMilestone\ntap btnClaim\nuntil Rewards 10\ntap btnCollect\nuntil not Rewards 5\nwait 2\n' >"$scratch/claim"
checkClaim() {
    # The story's reward of 100 coins may follow the claim on the map before the kill.
    local due=$((coins + 250))
    [ "$(value GameData /currency/currencies/1/count)" = $((due + 100)) ] && due=$((due + 100))
    echo "expect record GameData /currency/currencies/1/count $due"
    echo 'expect record StrekEventData /currentStreak 2'
    echo 'expect not record StrekEventData /rewardClaimedTime 0'
    echo 'expect record RemainingRewards / []'
    echo 'expect events cloud stalker_streak_win 1 a_custom_attrib_1 "end_event"'
}
killEach "$scratch/claim" checkClaim
sayWalked
