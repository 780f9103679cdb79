# The game is killed at moments of a level's result, from the last dish landing to the screen that
# tells it: a new player's first and second levels won, a calendar wave lost, and a story level lost
# with the offer to play on, left before the choice or played on; and a calendar wave lost and played
# on, or played again, for a video.
# The level is decided once its last dish has landed, and what it earns or costs is saved then:
# relaunched on the same data, the level, its coins and life, the losses counted, the feature
# records and each line that analytics hears of the level's end are as a run that was not killed
# left them.
# slow: some hundred launches, from a new install and a save with a calendar day to play.
. "$journeys/../support/kill-each.sh"

records() {
    recordLines GameData SubscribersData PiggyBankData BattlePassData CookathonEventData \
        StrekEventData RaceEvent LEVEL_LOSE_COUNTER KVRData WonLevelMark AchievementData ClanQuests LifeSystem \
        AdsCacheData
}
parts() { records | python3 "$journeys/../support/level-end.py" "$scratch/data" /dev/stdin; }

# Seconds after the end of play (`until ResultCalculation`) at which to kill: once the last dish
# has landed, and before the screen that tells the result.
afterEnd='0.6 0.9 1.3 1.7'

# Plays `script` (to the result) on a copy of `fresh`, then `rest` whole, and compares with kills at
# each moment, each followed by `after` and a launch.
verdict() {
    local kind=$1 fresh=$2 script=$3 rest=$4 after=$5 moments=$6 at
    rm -rf "$scratch/data" && cp -r "$fresh" "$scratch/data"
    { cat "$script" && printf '%b\n%b\n' "$rest" "$after"; } | drive >/dev/null 2>&1
    printf '%b\n' "$after" | drive >/dev/null 2>&1
    parts >"$scratch/paid"
    walked 'level ends' 1 'level end'
    inShares verdictKills "$kind" "$fresh" "$script" "$after" $moments
    echo "$kind: killed at $moments s" >&2
}
# The kills of `verdict` that fall to this share.
verdictKills() {
    local kind=$1 fresh=$2 script=$3 after=$4 at i=0
    shift 4
    for at in "$@"; do
        isMine $((i++)) || continue
        rm -rf "$scratch/data" && cp -r "$fresh" "$scratch/data"
        { cat "$script" && printf 'wait %s\nrestart\n%b\n' "$at" "$after"; } | drive >/dev/null 2>&1
        printf '%b\n' "$after" | drive >/dev/null 2>&1
        parts >"$scratch/now"
        python3 - "$journeys/../support" "$scratch/paid" "$scratch/now" <<'PY' || { echo "$kind, killed ${at}s into its result"; exit 1; }
import json, sys
sys.path.insert(0, sys.argv[1])
from level_ends import ended, differences
paid, now = (json.load(open(f)) for f in sys.argv[2:])
found = list(differences(ended(now, launches=True), ended(paid, launches=True)))
for path, value, due in found:
    print(f"{path} is {json.dumps(value)[:120]}, where the run that was not killed has "
          f"{json.dumps(due)[:120]}")
sys.exit(1 if found else 0)
PY
        walked 'moments killed' 1 'moment killed'
    done
}

# A new player's first level, and then the second, won from the debug panel so that the kill's
# moments count from the end of play on every build.
mkdir "$scratch/new"
win='map TutorialLevel\nfollow\nuntil Gameplay 20\nwait 2\ndebug\ntap tabactionsPage\ntap debugWinLevel'
printf '%b\nuntil ResultCalculation 10\n' "$win" >"$scratch/won"
export ZIVODUV_DEBUG_DEVICE=on
verdict "a first level won" "$scratch/new" "$scratch/won" 'until LevelWin 30\nwait 3' 'wait 3' "$afterEnd"
rm -rf "$scratch/data" && cp -r "$scratch/new" "$scratch/data"
printf 'map TutorialLevel\nfollow\nuntil Gameplay 20\nautoplay\nuntil LevelWin 30\nwait 3\n' | drive >/dev/null 2>&1
cp -r "$scratch/data" "$scratch/second"
verdict "a second level won" "$scratch/second" "$scratch/won" 'until LevelWin 30\nwait 3' 'wait 3' \
    "$afterEnd"
unset ZIVODUV_DEBUG_DEVICE

# A calendar wave lost, on a save that has played today's day nowhere yet. The way to the map would
# play the rest of the day, so each launch only starts the game.
printf 'tutorials seen\nclans seen\ncalendar seen\nmap\nplay W1R1 8\nuntil Gameplay\nautoplay\nuntil LevelWin\nmap\n' |
    "$bin/zivoduv-drive" --data "$scratch/day" - >/dev/null
{
    printf 'map\ntap btnKvr\nuntil Calendar 10\ntap btnPlay\nuntil CalendarWaveStart 30\ntap btnStart\n'
    printf 'until CalendarUpgrade\ntap CalendarUpgradeCard\nuntil Gameplay 10\nuntil ResultCalculation 400\n'
} >"$scratch/wave-lost"
verdict "a calendar wave lost" "$scratch/day" "$scratch/wave-lost" 'until CalendarWaveLost 10\nwait 2' 'wait 3' \
    "$afterEnd"

# A story level lost with the offer to play on, on a new install past its lessons: killed as it is
# decided, while the offer shows and before the player's choice, the relaunch counts and tells the
# loss once, as giving up does.
mkdir "$scratch/offered"
printf 'tutorials seen\nmap\ntap btnPlay\ntap btnStart\nuntil ResultCalculation 120\n' >"$scratch/lost"
verdict "a story level lost with the offer shown" "$scratch/offered" "$scratch/lost" \
    'until PostGameOffer 10\nwait 1\ntap quitButton\ntap quitButton\nuntil LevelLose 10\nwait 1' \
    'map\nwait 1' "$afterEnd 2.5 5"

# Played on from the offer, for gems and won, or for a video and lost beyond rescue: killed before
# each rename from the offer on, the relaunch finds the loss given up, the level played on (as a
# kill during its play leaves it) or the level's end as the run that was not killed left it;
# never a mix, and never a life or the loss charged for a level played on and won, nor a video
# counted beside a loss that stands. The same for a calendar wave played on or again for a video.
# `offered` is the data folder, `offer` the script to the offer, `giveUp` the way to leave it, and
# `relaunch` what each launch after it plays.
playedOn() {
    local kind=$1 way=$2 end=$3 from n
    { cat "$offer" && printf '%b\nuntil Gameplay 10\n' "$way"; } >"$scratch/on"
    { cat "$scratch/on" && printf '%b\nwait 3\n%b\n' "$end" "$relaunch"; } >"$scratch/ended"
    # The ways the level can stand after a kill, each from a run that was not killed: given up,
    # left on the offer by a kill before the choice, played on (its booster used or not yet), or
    # ended.
    rm -rf "$scratch/data" && cp -r "$offered" "$scratch/data"
    { cat "$offer" && printf '%b\n%b\n' "$giveUp" "$relaunch"; } | drive >/dev/null 2>&1
    parts >"$scratch/given-up"
    rm -rf "$scratch/data" && cp -r "$offered" "$scratch/data"
    { cat "$offer" && printf 'restart\n%b\n' "$relaunch"; } | drive >/dev/null 2>&1
    parts >"$scratch/left"
    rm -rf "$scratch/data" && cp -r "$offered" "$scratch/data"
    { cat "$scratch/on" && printf 'wait 2\nrestart\n%b\n' "$relaunch"; } | drive >/dev/null 2>&1
    parts >"$scratch/in-play"
    playedWhole "$scratch/ended" "$offered"
    printf '%b\n' "$relaunch" | drive >/dev/null 2>&1
    parts >"$scratch/paid"
    from=$(renamesOf "$offer" "$offered")
    killPoints "$scratch/ended" $((from + 1)) "$offered" >"$scratch/kill-points"
    walked 'level ends' 1 'level end'
    inShares playedOnKills "$kind"
    echo "$kind: renames $((from + 1))-$(renamesOf "$scratch/ended" "$offered")" >&2
}
# The kills of `playedOn` that fall to this share.
playedOnKills() {
    local kind=$1 n i=0
    for n in $(cat "$scratch/kill-points"); do
        isMine $((i++)) || continue
        killedAt "$scratch/ended" "$n" "$offered"
        printf '%b\n' "$relaunch" | drive >/dev/null 2>&1
        parts >"$scratch/now"
        python3 - "$journeys/../support" "$scratch"/{given-up,left,in-play,paid,now} <<'PY' || { echo "$kind, killed at rename $n"; exit 1; }
import json, sys
sys.path.insert(0, sys.argv[1])
from level_ends import ended, differences
givenUp, left, inPlay, paid, now = (ended(json.load(open(f)), launches=True) for f in sys.argv[2:])
if len({json.dumps(p, sort_keys=True) for p in (givenUp, inPlay, paid)}) < 3:
    sys.exit("the play-on or the level's end changed nothing")
if now in (givenUp, left, inPlay, paid):
    sys.exit(0)
# Played on, with the booster that the video gave still unused: it stays the player's.
def held(parts):
    boosters = ((parts.get("GameData") or {}).get("boosters") or {}).get("postGame") or []
    return {b["type"]: b["count"] for b in boosters}
def besides(parts):
    return {**parts, "GameData": {**(parts.get("GameData") or {}), "boosters": None}}
if besides(now) == besides(inPlay) and all(
        held(now).get(t, 0) >= n for t, n in held(inPlay).items()):
    sys.exit(0)
for path, value, due in differences(now, paid):
    print(f"{path} is {json.dumps(value)[:120]}, where the run that was not killed has "
          f"{json.dumps(due)[:120]}")
for name, other in (("the loss given up", givenUp), ("a kill during the play-on", inPlay)):
    for path, value, due in differences(now, other):
        print(f"{path} is {json.dumps(value)[:120]}, where {name} has {json.dumps(due)[:120]}")
sys.exit(1)
PY
        walked 'renames killed' 1 'rename killed'
    done
}
video='until AdScreen 10\ntap btnFinishAd'
offered=$scratch/offered offer=$scratch/offer relaunch=map
giveUp='tap quitButton\ntap quitButton\nuntil LevelLose 10\nwait 1'
printf 'tutorials seen\nmap\ntap btnPlay\ntap btnStart\nuntil PostGameOffer 120\nwait 1\n' >"$offer"
playedOn "a story level played on for gems and won" 'tap continueButton' 'autoplay\nuntil LevelWin 120'
playedOn "a story level played on for a video and lost" \
    "tap adButton\n$video\nuntil not PostGameOffer 10" 'autoplay\nuntil LevelLose 120\nwait 1'
# A calendar wave lost and played on, or played again, for a video, then left alone to lose again;
# each launch only starts the game. Played again, the wave stands bought at its start screen as it
# does in play: the day's next play opens it at no price.
offered=$scratch/day offer=$scratch/wave relaunch='wait 3' giveUp='tap btnClose\nwait 3'
{ cat "$scratch/wave-lost" && printf 'until CalendarWaveLost 10\nwait 1\n'; } >"$offer"
playedOn "a calendar wave played on for a video and lost" "tap btnContinueAd\n$video" \
    'until ResultCalculation 400\nuntil CalendarWaveLost 10\nwait 1'
playedOn "a calendar wave played again for a video and lost" \
    "tap btnRetryAd\n$video\nuntil CalendarWaveStart 30\ntap btnStart\nuntil CalendarUpgrade 10\ntap CalendarUpgradeCard" \
    'until ResultCalculation 400\nuntil CalendarWaveLost 10\nwait 1'
sayWalked
