# The game is killed before each file rename of a merge level that is played to its win: the
# energy that the basket's taps spent, and the tokens of the win with the next level. Relaunched on
# the same data, no energy has come back or gone twice, and the tokens are paid with the next level
# or not at all.
# slow: some twenty launches of the game.
. "$journeys/../support/kill-each.sh"
printf 'map\n' | "$bin/zivoduv-drive" --data "$scratch/fresh" - >/dev/null
cat >"$scratch/prep" <<'SCRIPT'
tutorials seen
map
play W1R1 11
autoplay
map MergeIconLesson
follow
until btnGotIt 20
tap btnGotIt
until btnPlay
merge level 2
SCRIPT
"$bin/zivoduv-drive" --data "$scratch/fresh" "$scratch/prep" >/dev/null
printf 'map\ntap btnMergeEvent\nuntil btnPlay 20\ntap btnPlay\nuntil btnPause 10\nautoplay\nuntil btnHome 10\n' >"$scratch/play"

# The whole play, once, for what it spends and earns.
rm -rf "$scratch/data" && cp -r "$scratch/fresh" "$scratch/data"
energyBefore=$(value MergeEventData /events/0/energy/balance)
tokensBefore=$(value MergeEventData /events/0/token)
drive <"$scratch/play" >/dev/null
energyAfter=$(value MergeEventData /events/0/energy/balance)
tokensAfter=$(value MergeEventData /events/0/token)
test "$(value MergeEventData /events/0/nextLevel)" = 3
test "$energyAfter" -lt "$energyBefore"
test "$tokensAfter" -gt "$tokensBefore"

checkLevel() {
    local energy level tokens
    energy=$(value MergeEventData /events/0/energy/balance)
    level=$(value MergeEventData /events/0/nextLevel)
    tokens=$(value MergeEventData /events/0/token)
    # Spent energy stays spent: between the start and the end of the whole play.
    if [ "$energy" -gt "$energyBefore" ] || [ "$energy" -lt "$energyAfter" ]; then
        echo "expect record MergeEventData /events/0/energy/balance $energyBefore"
    fi
    # The win's tokens come with the next level, once.
    if [ "$level" = 3 ]; then
        echo "expect record MergeEventData /events/0/token $tokensAfter"
    else
        echo "expect record MergeEventData /events/0/nextLevel 2"
        echo "expect record MergeEventData /events/0/token $tokensBefore"
    fi
}
killEach "$scratch/play" checkLevel
