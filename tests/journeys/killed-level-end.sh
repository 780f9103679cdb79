# The game is killed before each file rename from a level's start to the idle map, one launch per
# rename, for each way a level ends on a save far into the game: a story level won, lost and given
# up (each also with the pass's season over before the next launch), and a calendar wave won and
# lost, the lost one also with its day over before the next launch, left from its popup and at
# moments while it shows; a level won that counts as a conversion; a new player's first two levels
# won, also with the next launch a week on. Relaunched on the same data, the level's end is paid
# and told whole or not at all: the level, its coins and life, the followers at stake, the bank,
# the pass's points, the streak, the cookathon's time, the race's fuel, the losses counted, the
# wins that space the offer to double a win's coins and the interstitials, the achievements' and
# quests' progress and what analytics and the attribution service hear of them are as a run that
# was not killed left them, or as the kill at the first rename left them, never a mix.
# slow: some hundred and fifty launches from a save far into the game.
. "$journeys/../support/kill-each.sh"
"$bin/zivoduv-drive" --data "$scratch/far" --seed 1 "$journeys/../support/every-feature.drive" >/dev/null

. "$journeys/../support/level-end-sweep.sh"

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
    walked "moments killed on the lost wave's popup" 1 "moment killed on the lost wave's popup"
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
sayWalked
