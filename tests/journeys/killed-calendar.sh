# The game is killed before each file rename of a calendar day's last wave, one launch per rename:
# the restore is paid for, the wave is played and the day's reward is claimed. Relaunched on the
# same data, the gems held for a wave that did not start have come back once, and a finished day
# has paid its reward once with its mark.
# slow: some dozens of launches of the game, each playing a wave.
. "$journeys/../support/kill-each.sh"

# From the wave's start: its boosters, its pick, and play until the screen given.
playWave() { printf 'tap btnStart\nuntil CalendarUpgrade\ntap CalendarUpgradeCard\nuntil Gameplay 10\nautoplay\nuntil %s 200\n' "$1"; }

# Six waves of today are won; the day is left before the last.
cat >"$scratch/six" <<'SCRIPT'
tutorials seen
map
play W1R1 8
until Gameplay
autoplay
until LevelWin
map
tap btnKvr
until Calendar
tap btnPlay
until CalendarWaveStart 30
SCRIPT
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
        # Not started: all back. Started: the wave has what was paid, and is still to win.
        case $(value GameData /currency/currencies/0/count) in
            "$gems" | "$((gems - price))") echo "expect record KVRData $day/currentWave 6" ;;
            *) echo "expect record GameData /currency/currencies/0/count $gems" ;;
        esac
    fi
}
killEach "$scratch/last" checkDay
