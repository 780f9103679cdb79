# The game is killed before each file rename from a level's start to the idle map, one launch per
# rename, for each way a level ends on a save far into the game: a story level won, lost and given
# up (each also with the pass's season over before the next launch), and a calendar wave won and
# lost, the lost one also with its day over before the next launch, left from its popup and at
# moments while it shows, and a day's last wave won with its gift; a level won that counts as a
# conversion, and one that finishes a restaurant; a new player's first two levels won, also with
# the next launch a week on. Relaunched on the same data, the level's end is paid
# and told whole or not at all: the level, its coins and life, the followers at stake, the bank,
# the pass's points, the streak, the cookathon's time, the race's fuel, the losses counted, the
# wins that space the offer to double a win's coins and the interstitials, the achievements' and
# quests' progress and what analytics and the attribution service hear of them are as a run that
# was not killed left them, or as the kill at the first rename left them, never a mix.
# slow: some hundred and fifty launches from a save far into the game.
. "$journeys/../support/kill-each.sh"
"$bin/zivoduv-drive" --data "$scratch/far" --seed 1 "$journeys/../support/every-feature.drive" >/dev/null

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
    rm -rf "$scratch/data" && cp -r "$fresh" "$scratch/data"
    drive <"$script" >/dev/null 2>&1
    relaunch
    parts >"$scratch/paid"
    killedAt "$script" $((from + 1)) "$fresh"
    relaunch
    parts >"$scratch/unpaid"
    killPoints "$script" $((from + 1)) "$fresh" >"$scratch/kill-points"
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
    done
}

startLevel() { printf 'map\ntap btnPlay\nuntil PreLevel 5\ntap btnStart\nuntil Gameplay 20\n'; }
startLevel >"$scratch/start"
{ startLevel && printf 'autoplay\nmap\n'; } >"$scratch/won"
{ startLevel && printf 'until ResultCalculation 400\nmap\n'; } >"$scratch/lost"
{ startLevel && printf 'wait 5\ntap btnPause\ntap btnLeave\ntap quitButton\nmap\n'; } >"$scratch/abandoned"
sweep "a story level won" "$scratch/start" "$scratch/won" "$scratch/far"
# The save's level has a clock, which runs out with nobody served.
sweep "a story level lost by time" "$scratch/start" "$scratch/lost" "$scratch/far"
sweep "a story level given up" "$scratch/start" "$scratch/abandoned" "$scratch/far"
# The pass's season ends before the next launch: what the won level earned counts in it, though no
# screen showed its points pass a milestone; a loss and a give-up count in it as they were.
relaunchAt=2027-01-08T12:00:00Z
sweep "a story level won, the season over at the next launch" "$scratch/start" "$scratch/won" \
    "$scratch/far"
sweep "a story level lost by time, the season over at the next launch" "$scratch/start" \
    "$scratch/lost" "$scratch/far"
sweep "a story level given up, the season over at the next launch" "$scratch/start" \
    "$scratch/abandoned" "$scratch/far"
unset relaunchAt

# A story level whose win counts as a conversion: the attribution service hears of it with the
# win, whether or not its screen is seen. The save is past it, with the events that open on the
# way begun, and plays it again.
printf 'tutorials seen\nmap\nplay W1R1 12 upgraded\nautoplay\nmap\n' |
    "$bin/zivoduv-drive" --data "$scratch/ten" - >/dev/null
printf 'map\nplay W1R1 11 upgraded\nuntil Gameplay 20\n' >"$scratch/start"
{ cat "$scratch/start" && printf 'autoplay\nmap\n'; } >"$scratch/won"
sweep "a story level won that counts as a conversion" "$scratch/start" "$scratch/won" "$scratch/ten"

# The last level of the first restaurant, won: the restaurant it finishes is told with the win,
# whether or not its celebration, played here, is seen. The save is a level before it, with the
# events that open on the way begun; those that the next restaurant opens begin at the next launch.
printf 'tutorials seen\nmap\nplay W1R1 19 upgraded\nautoplay\nmap\n' |
    "$bin/zivoduv-drive" --data "$scratch/nineteen" - >/dev/null
printf 'map\nplay W1R1 20 upgraded\nuntil Gameplay 20\n' >"$scratch/start"
{ cat "$scratch/start" && printf 'autoplay\nuntil LevelWin 30\nwait 4\ntap btnContinue\nuntil RestaurantUnlock 10\nwait 1\n'; } >"$scratch/won"
launch='wait 3' sweep "a story level won that finishes its restaurant" "$scratch/start" \
    "$scratch/won" "$scratch/nineteen"

# A calendar wave, on a save that has played today's day nowhere yet. The way to the map would
# play the rest of the day, so each launch only starts the game.
launch='wait 3'
printf 'tutorials seen\nclans seen\ncalendar seen\nmap\nplay W1R1 8\nuntil Gameplay\nautoplay\nuntil LevelWin\nmap\n' |
    "$bin/zivoduv-drive" --data "$scratch/day" - >/dev/null
startWave() {
    printf 'map\ntap btnKvr\nuntil Calendar 10\ntap btnPlay\nuntil CalendarWaveStart 30\ntap btnStart\n'
    printf 'until CalendarUpgrade\ntap CalendarUpgradeCard\nuntil Gameplay 10\n'
}
startWave >"$scratch/start"
{ startWave && printf 'autoplay\nuntil CalendarWaveWon 200\nwait 4\n'; } >"$scratch/won"
{ startWave && printf 'until CalendarWaveLost 400\nwait 2\n'; } >"$scratch/lost"
sweep "a calendar wave won" "$scratch/start" "$scratch/won" "$scratch/day"
sweep "a calendar wave lost" "$scratch/start" "$scratch/lost" "$scratch/day"
# The day is over before the next launch: what the wave's end counted and told stays with that day.
relaunchAt=$(date -u -d '+2 days' +%Y-%m-%dT12:00:00Z)
sweep "a calendar wave lost, its day over at the next launch" "$scratch/start" "$scratch/lost" \
    "$scratch/day"
unset relaunchAt
# Left from its popup: the attempt it counts and what analytics hears of its end go as one, after
# the loss's own step.
{ startWave && printf 'until CalendarWaveLost 400\nwait 1\n'; } >"$scratch/shown"
{ cat "$scratch/shown" && printf 'tap btnClose\nwait 3\n'; } >"$scratch/left"
sweep "a calendar wave lost and left" "$scratch/shown" "$scratch/left" "$scratch/day"

# The day's last wave won, its gift with it: what analytics hears of the gift's money is told with
# the win, once and as a run that was not killed told it, though no screen of the day's end shows.
# Six waves of today are won first; after a kill, the map pays the gift.
cp -r "$scratch/day" "$scratch/six"
{
    startWave && printf 'autoplay\nuntil CalendarWaveWon 200\n'
    for wave in 2 3 4 5 6; do
        printf 'tap btnNext\nuntil CalendarUpgrade 30\ntap CalendarUpgradeCard\nuntil Gameplay 10\n'
        printf 'autoplay\nuntil CalendarWaveWon 200\n'
    done
} | "$bin/zivoduv-drive" --data "$scratch/six" - >/dev/null
lastWave() {
    printf 'map Calendar\ntap btnPlay\nuntil CalendarRestore\ntap btnRestore\nuntil CalendarWaveStart 30\n'
    printf 'tap btnStart\nuntil CalendarUpgrade\ntap CalendarUpgradeCard\nuntil Gameplay 10\n'
}
lastWave >"$scratch/start"
{
    lastWave && printf 'autoplay\nuntil CalendarDayComplete 200\nuntil btnCollect 6\ntap btnCollect\n'
    printf 'until Rewards\nwait 1\ntap btnCollect\nwait 3\n'
} >"$scratch/won"
launch=map sweep "a calendar day's last wave won" "$scratch/start" "$scratch/won" "$scratch/six"

# The lost wave's end is told once the player leaves it; killed at any moment while its popup
# shows, before their choice, the game tells it once at the next launch; played on or again for a
# video, it is not told.
lostEnds() {
    cat "$scratch"/data/analytics/cloud*.jsonl | python3 -c '
import json, sys
print(sum(1 for line in sys.stdin if json.loads(line)["event"] == "wave_complete"
          and json.loads(line)["values"]["a_custom_attrib_1"] == "fail"))'
}
video='until btnFinishAd 10\ntap btnFinishAd\nwait 2'
while IFS='|' read -r moment due; do
    rm -rf "$scratch/data" && cp -r "$scratch/day" "$scratch/data"
    { startWave && printf 'until CalendarWaveLost 400\n%b\nrestart\nwait 3\n' "$moment"; } |
        drive >/dev/null 2>&1
    told=$(lostEnds)
    test "$told" = "$due" || {
        echo "killed on the lost wave's popup at \"$moment\": its end told $told times, not $due"
        exit 1
    }
done <<MOMENTS
tap btnClose|1
wait 0.1|1
wait 1|1
wait 3|1
tap btnClose\nrestart|1
tap btnRetryAd\n$video|0
tap btnContinueAd\n$video|0
MOMENTS

# A new player's first level, won.
mkdir "$scratch/new"
printf 'map TutorialLevel\nfollow\nuntil Gameplay 20\n' >"$scratch/start"
printf 'map TutorialLevel\nfollow\nuntil Gameplay 20\nautoplay\nuntil LevelWin 30\nwait 3\n' >"$scratch/won"
sweep "a first level won" "$scratch/start" "$scratch/won" "$scratch/new"
# And the second, after its map.
cp -r "$(killsOf "$scratch/won" "$scratch/new")/end" "$scratch/second"
mv "$scratch/won" "$scratch/won-first"
printf 'map TutorialLevel\nfollow\nuntil Gameplay 20\nautoplay\nuntil LevelWin 60\nwait 3\n' >"$scratch/won"
sweep "a second level won" "$scratch/start" "$scratch/won" "$scratch/second"
# Each with the next launch a week on, past the end of whatever season, event or day ran as it was
# won: the win stands in it all the same.
relaunchAt=$(date -u -d '+8 days' +%Y-%m-%dT12:00:00Z)
sweep "a first level won, the next launch a week on" "$scratch/start" "$scratch/won-first" \
    "$scratch/new"
sweep "a second level won, the next launch a week on" "$scratch/start" "$scratch/won" \
    "$scratch/second"
unset relaunchAt
