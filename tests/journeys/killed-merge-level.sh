# The game is killed before each file rename of a merge level that is played to its win: the
# energy that the basket's taps spent, and the tokens of the win with the next level. Relaunched on
# the same data, no energy has come back or gone twice, and the tokens are paid with the next level
# or not at all. Then a level revived for gems: the revive is paid and kept, or neither.
# slow: some forty launches of the game.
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
playedWhole "$scratch/play" "$scratch/fresh"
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

# The play goes on home to the hub, where the win's tokens run along the track and open the
# sticker of six tokens. A kill anywhere before it is marked leaves it for the hub to mark when it
# next opens: then the track is as the run that was not killed left it, and told once.
printf 'tap btnHome\nuntil btnPlay 20\nwait 5\n' | cat "$scratch/play" - >"$scratch/home"
hub='map\ntap btnMergeEvent\nuntil btnPlay 20\nwait 5\n'
rm -rf "$scratch/data" && cp -r "$scratch/fresh" "$scratch/data"
printf "$hub" | drive >/dev/null
track() { value MergeEventData /events/0/milestones; value MergeEventData /events/0/specialRewards; }
told() { grep -c '"event":"merge_ms_unlock"' "$scratch/data/analytics/cloud.jsonl" || true; }
unopened=$(track) toldUnopened=$(told)
drive <"$scratch/home" >/dev/null
printf "$hub" | drive >/dev/null
opened=$(track)
test "$opened" != "$unopened"
toldOpened=$(told)

checkTrack() {
    local due=$unopened times=$toldUnopened milestones stickers
    printf "$hub"
    [ "$(value MergeEventData /events/0/nextLevel)" = 3 ] && due=$opened times=$toldOpened
    { read -r milestones && read -r stickers; } <<<"$due"
    echo "expect record MergeEventData /events/0/milestones $milestones"
    echo "expect record MergeEventData /events/0/specialRewards $stickers"
    echo "expect events cloud merge_ms_unlock $times"
}
killEach "$scratch/home" checkTrack

# The level's guests are left to wait until it would be lost, the revive is bought with gems, and
# the level is won. A kill keeps the revive bought for the level's next play, which is revived at
# no price (a guest more to serve) when it would be lost, and offered the revive again after that.
printf 'map\ntap btnMergeEvent\nuntil btnPlay 20\ntap btnPlay\nuntil btnPause 10\nuntil btnPrimary 240\n' >"$scratch/revive"
printf 'tap btnPrimary\nwait 1\nautoplay\nuntil btnHome 10\n' >>"$scratch/revive"
rm -rf "$scratch/data" && cp -r "$scratch/fresh" "$scratch/data"
gems=$(value GameData /currency/currencies/0/count)
playedWhole "$scratch/revive" "$scratch/fresh"
test "$(value MergeEventData /events/0/nextLevel)" = 3
test "$(value MergeEventData /events/0/paidReviveLevel)" = 0
paid=$(value GameData /currency/currencies/0/count)
test "$paid" -lt "$gems"
tokensAfter=$(value MergeEventData /events/0/token)

checkRevive() {
    case $(value GameData /currency/currencies/0/count)/$(value MergeEventData /events/0/nextLevel) in
        "$gems/2") echo 'expect record MergeEventData /events/0/paidReviveLevel 0' ;;
        "$paid/3")
            echo "expect record MergeEventData /events/0/token $tokensAfter"
            echo 'expect record MergeEventData /events/0/paidReviveLevel 0'
            ;;
        "$paid/2")
            echo 'expect record MergeEventData /events/0/paidReviveLevel 2'
            printf 'map\ntap btnMergeEvent\nuntil btnPlay 20\ntap btnPlay\nuntil btnPause 10\nuntil btnPrimary 480\n'
            echo 'expect text 0/4'
            echo "expect record GameData /currency/currencies/0/count $paid"
            ;;
        *) echo "expect record GameData /currency/currencies/0/count $gems" ;;
    esac
}
killEach "$scratch/revive" checkRevive
sayWalked
