# The game is killed before each file rename of three scripts, one launch per rename: a calendar
# day's last wave restored for gems, played and its reward claimed; that restored wave lost and
# played again for gems; and early in a day a lost wave played again for a video. Relaunched on the
# same data, gems held for a wave that did not start have come back once, a wave that started or
# was paid for by a video keeps what was paid (the day's next play opens it at no price), and a
# finished day has paid its reward once with its mark.
# slow: some dozens of launches of the game, each playing a wave.
. "$journeys/../support/kill-each.sh"

# From the wave's start: its boosters and its pick, into play.
startWave() { printf 'tap btnStart\nuntil CalendarUpgrade\ntap CalendarUpgradeCard\nuntil Gameplay 10\n'; }
# From the wave's start, played until the screen given.
playWave() { startWave && printf 'autoplay\nuntil %s 200\n' "$1"; }
# A wave in play is lost, the taps given play it again, and it is in play when the game stops.
loseAndPlayAgain() {
    printf 'until CalendarWaveLost 400\n' && printf 'tap %s\n' "$@"
    printf 'until CalendarWaveStart 30\n' && startWave && printf 'wait 2\n'
}

# Six waves of today are won; the day is left before the last.
printf 'tutorials seen\nmap\n' >"$scratch/six"
cat "$journeys/../support/open-calendar.drive" >>"$scratch/six"
playWave CalendarWaveWon >>"$scratch/six"
for wave in 2 3 4 5 6; do
    printf 'tap btnNext\nuntil CalendarUpgrade 30\ntap CalendarUpgradeCard\nuntil Gameplay 10\nautoplay\nuntil CalendarWaveWon 200\n' >>"$scratch/six"
done
"$bin/zivoduv-drive" --data "$scratch/fresh" "$scratch/six" >/dev/null
# The next launch's map has its own gifts to give, which are not the day's.
printf 'map\n' | "$bin/zivoduv-drive" --data "$scratch/fresh" - >/dev/null

day=/currentProgress/progress/1799020800
rm -rf "$scratch/data" && cp -r "$scratch/fresh" "$scratch/data"
test "$(value KVRData $day/currentWave)" = 6
gems=$(value GameData /currency/currencies/0/count)
price=$(python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["restoreProgressCostInGems"])' \
    "$journeys/../../content/calendar/FirebaseKVRData.json")

printf 'map Calendar\ntap btnPlay\nuntil CalendarRestore\ntap btnRestore\nuntil CalendarWaveStart 30\n' >"$scratch/last"
playWave CalendarDayComplete >>"$scratch/last"
cat >>"$scratch/last" <<'SCRIPT'
until btnCollect 6
tap btnCollect
until Rewards
wait 1
tap btnCollect
map
SCRIPT

# The day's gift holds 2 gems.
checkDay() {
    echo 'expect record KVRData /refundGems 0'
    echo 'expect record RemainingRewards / []'
    if [ "$(value KVRData /status/1799020800)" = true ]; then
        echo "expect record GameData /currency/currencies/0/count $((gems - price + 2))"
    else
        # Not started: all back. Started: the wave keeps what was paid until it ends, and the
        # day's next play opens it at no price.
        echo "expect record KVRData $day/currentWave 6"
        case $(value GameData /currency/currencies/0/count) in
            "$gems") echo "expect record KVRData $day/isWavePaid false" ;;
            "$((gems - price))") paidAgain "$((gems - price))" ;;
            *) echo "expect record GameData /currency/currencies/0/count $gems" ;;
        esac
    fi
}
# The wave paid for is the day's next, with nothing more to pay.
paidAgain() {
    echo "expect record KVRData $day/isWavePaid true"
    printf 'map Calendar\ntap btnPlay\nuntil CalendarWaveStart 30\n'
    echo "expect record GameData /currency/currencies/0/count $1"
}
killEach "$scratch/last" checkDay

# The restored wave is in play when the game stops; it is lost and played again for gems.
rm -rf "$scratch/data" && cp -r "$scratch/fresh" "$scratch/data"
printf 'map Calendar\ntap btnPlay\nuntil CalendarRestore\ntap btnRestore\nuntil CalendarWaveStart 30\n' >"$scratch/restore"
startWave >>"$scratch/restore" && printf 'wait 2\n' >>"$scratch/restore"
drive <"$scratch/restore" >/dev/null
rm -rf "$scratch/restored" && cp -r "$scratch/data" "$scratch/restored"
gems=$(value GameData /currency/currencies/0/count)
retryPrice=$(python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["waveRestartCost"])' \
    "$journeys/../../content/calendar/FirebaseKVRData.json")

printf 'map Calendar\ntap btnPlay\nuntil CalendarWaveStart 30\n' >"$scratch/retry"
startWave >>"$scratch/retry" && loseAndPlayAgain btnRetry >>"$scratch/retry"

# Before the retry is paid, the restore's wave is still paid for until it is lost.
checkRetry() {
    echo 'expect record KVRData /refundGems 0'
    case $(value GameData /currency/currencies/0/count) in
        "$gems") if [ "$(value KVRData $day/isWavePaid)" = true ]; then paidAgain "$gems"; fi ;;
        "$((gems - retryPrice))") paidAgain "$((gems - retryPrice))" ;;
        *) echo "expect record GameData /currency/currencies/0/count $gems" ;;
    esac
}
killEach "$scratch/retry" checkRetry "$scratch/restored"

# Early in a day the video plays a lost wave again: the video is counted with the wave it pays for.
printf 'tutorials seen\nmap\nplay W1R1 8\nuntil Gameplay\nautoplay\nuntil LevelWin\nmap\n' |
    "$bin/zivoduv-drive" --data "$scratch/opened" - >/dev/null
printf 'map\n' | "$bin/zivoduv-drive" --data "$scratch/opened" - >/dev/null
printf 'map\ntap btnKvr\nuntil Calendar\ntap btnPlay\nuntil CalendarWaveStart 30\n' >"$scratch/video"
playWave CalendarWaveWon >>"$scratch/video"
printf 'tap btnNext\nuntil CalendarUpgrade 30\ntap CalendarUpgradeCard\nuntil Gameplay 10\n' >>"$scratch/video"
loseAndPlayAgain btnRetryAd btnFinishAd >>"$scratch/video"
checkVideo() {
    if [ "$(value AdsCacheData /kVRPostBoosterRetryAdsCacheData/adWatchCount)" = 1 ]; then
        echo "expect record KVRData $day/isWavePaid true"
        printf 'map Calendar\ntap btnPlay\nuntil CalendarWaveStart 30\n'
        echo "expect record KVRData $day/currentWave 1"
    elif [ "$(value KVRData $day/isWavePaid)" = true ]; then
        echo 'expect record AdsCacheData /kVRPostBoosterRetryAdsCacheData/adWatchCount 1'
    fi
}
killEach "$scratch/video" checkVideo "$scratch/opened"
sayWalked
