# The game is killed before each file rename of every way that trophies are won, one launch per
# rename: a clan quest claimed on its screen, the same with the trophy booster running, a quest
# skipped for gems, a finished quest paid when its day is over, and a calendar day's last wave won
# for the day's gift. Relaunched on the same data, the coins are paid once or not at all, and the
# trophies reach each of their records, the player's own, the member's and the house's on the
# services and the running league round, exactly as often: once, or never. Each report of them is
# told to analytics once, and so are the coins of each quest paid.
# slow: some two hundred and fifty launches of the game.
. "$journeys/../support/kill-each.sh"
sed -n '1,41p' "$journeys/clan-quests.journey" | grep -v '^shot' |
    "$bin/zivoduv-drive" --data "$scratch/fresh" - >/dev/null
printf 'map\nwait 2\n' | "$bin/zivoduv-drive" --data "$scratch/fresh" - >/dev/null

# The trophies of each record, one line: the round, the member, the house, the player's own count,
# those waiting to be reported, and those that analytics heard of; then the claims' coins told.
trophies() {
    local data=$1
    printf '%s %s %s %s\n' "$(sqlite3 "$data/services/services.db" "
        SELECT (SELECT reported FROM leagueEntries WHERE clan = m.clan ORDER BY round DESC LIMIT 1),
               coalesce(json_extract(m.record, '\$.Scores.Trophies'), 0),
               json_extract(c.record, '\$.Scores.Trophies')
        FROM clanMembers m JOIN clans c ON c.id = m.clan WHERE m.isBot = 0" | tr '|' ' ')" \
        "$(rm -rf "$scratch/peek" && cp -r "$data" "$scratch/peek" &&
            printf 'record Clans\nrecord GameData\n' | "$bin/zivoduv-drive" --data "$scratch/peek" - 2>/dev/null |
            python3 -c 'import json, sys
clans, game = (json.loads(line) for line in sys.stdin)
print(clans["TotalTrophiesCollectedInCurrentClan"], game["UnsynedLeaderboardTrophies"])')" \
        "$(python3 -c 'import json, sys
print(sum(json.loads(line)["values"]["trophy_count"] for line in open(sys.argv[1])
          if "\"trophy_sourced\"" in line))' "$data/analytics/events.jsonl")" \
        "$(grep -c '"coin_sourced".*"clan_quest"' "$data/analytics/cloud.jsonl")"
}
# What a claim adds to each: the same number everywhere but the reports waiting.
added() { python3 -c 'import sys
before, after = (list(map(int, line.split())) for line in sys.argv[1:3])
print(" ".join(str(b - a) for a, b in zip(before, after)))' "$1" "$2"; }

# Whether the quest was paid: by its coins, or for the day's end by the new day's set of quests.
byCoins() {
    case $(value GameData /currency/currencies/1/count) in
        "$before") echo unpaid ;;
        $((before + coinsWon))) echo paid ;;
        *) echo 'the coins were paid neither once nor not at all' ;;
    esac
}
byDayDone() {
    [ "$(value KVRData /status/1799020800)" = true ] && echo paid || echo unpaid
}
byNewSet() {
    [ "$(value ClanQuests /questGeneratedTimestamp)" = "$before" ] && echo unpaid || echo paid
}
# Relaunched, the trophies have landed; then each record holds none or all of them.
checkTrophies() {
    printf 'map\nwait 4\n' | drive >/dev/null 2>&1
    local now paid
    now=$(added "$base" "$(trophies "$scratch/data")")
    case $($paidBy) in
        unpaid) paid="0 0 0 0 0 0 0" ;;
        paid) paid=$unkilled ;;
        *) echo "$route: $($paidBy)"; return ;;
    esac
    [ "$now" = "$paid" ] || echo "$route: the trophies added (round member house own waiting told, coins told) are $now, not $paid"
}

# Sweeps a script from a folder: the quest pays so many trophies, tells the coins of
# $coinsTold quests, and is known paid by `paidBy`; after each kill the records hold what they hold
# after a run that was not killed, or nothing.
# Given a fifth, a script that the first begins with, only the renames after its own are walked.
sweep() {
    local script=$1 fresh=$2 start=${5:-}
    won=$3 paidBy=$4 route=$(basename "$script")
    rm -rf "$scratch/data" && cp -r "$fresh" "$scratch/data"
    case $paidBy in
        byCoins) before=$(driveOptions='' value GameData /currency/currencies/1/count) ;;
        byNewSet) before=$(driveOptions='' value ClanQuests /questGeneratedTimestamp) ;;
    esac
    base=$(trophies "$fresh")
    # Unkilled, each record has them once; the house may have more, from its mates meanwhile.
    rm -rf "$scratch/data" && cp -r "$fresh" "$scratch/data"
    { cat "$script" && printf 'restart\nmap\nwait 4\n'; } | drive >/dev/null 2>&1
    unkilled=$(added "$base" "$(trophies "$scratch/data")")
    case $unkilled in
        "$won $won "*" $won 0 $won $coinsTold") ;;
        *) echo "$route, unkilled: the trophies added are $unkilled, not $won to each" && exit 1 ;;
    esac
    killEach "$script" checkTrophies "$fresh" "$start"
}

collect='until btnCollect 10\nwait 1\ntap btnCollect\nwait 2\n'
quests='map\ntap btnClans\nuntil Clans 10\nwait 1\ntap tabQuests\nwait 1\n'
printf "${quests}tap quest3/actionButton\n$collect" >"$scratch/claim"
coinsWon=200 coinsTold=1
sweep "$scratch/claim" "$scratch/fresh" 5 byCoins

printf "${quests}tap quest1/skipIcon\nuntil discardButton\ntap discardButton\n$collect" >"$scratch/skip"
coinsWon=500
sweep "$scratch/skip" "$scratch/fresh" 10 byCoins

# The booster, bought first, doubles what the claim brings.
cp -r "$scratch/fresh" "$scratch/boosted"
printf "${quests}until leagueRow30 10\ntap activateButton\nuntil flamesHolder 5\ntap btnClose\nmap\nwait 2\n" |
    "$bin/zivoduv-drive" --data "$scratch/boosted" - >/dev/null
coinsWon=200
sweep "$scratch/claim" "$scratch/boosted" 10 byCoins

# A calendar day's reward holds trophies: all of today's waves but the last are won, and the
# sweep walks the last, restored for gems at the next launch, from its start in play to the day's
# reward collected.
startWave='tap btnStart\nuntil CalendarUpgrade\ntap CalendarUpgradeCard\nuntil Gameplay 10\n'
cp -r "$scratch/fresh" "$scratch/mostOfADay"
waves=$(python3 -c 'import json, sys; print(json.load(open(sys.argv[1]))["maxWave"])' \
    "$journeys/../../content/calendar/FirebaseKVRData.json")
{
    printf "map\ntap btnKvr\nuntil Calendar 10\ntap btnPlay\nuntil CalendarWaveStart 30\n$startWave"
    printf 'autoplay\nuntil CalendarWaveWon 200\n'
    for _ in $(seq 3 "$waves"); do
        printf 'tap btnNext\nuntil CalendarUpgrade 30\ntap CalendarUpgradeCard\nuntil Gameplay 10\n'
        printf 'autoplay\nuntil CalendarWaveWon 200\n'
    done
} | "$bin/zivoduv-drive" --data "$scratch/mostOfADay" - >/dev/null
printf 'map\nwait 2\n' | "$bin/zivoduv-drive" --data "$scratch/mostOfADay" - >/dev/null
restore='map Calendar\ntap btnPlay\nuntil CalendarRestore\ntap btnRestore\nuntil CalendarWaveStart 30\n'
printf "$restore$startWave" >"$scratch/lastWave"
coinsTold=0
printf "$restore$startWave"'autoplay\nuntil CalendarDayComplete 200\nuntil btnCollect 6\ntap btnCollect\nuntil Rewards 10\nwait 1\ntap btnCollect\nwait 2\n' >"$scratch/calendarDay"
sweep "$scratch/calendarDay" "$scratch/mostOfADay" 5 byDayDone "$scratch/lastWave"

# A day later the finished quests that nobody claimed, two, are paid as the game starts, and
# their coins are told in the step that pays them.
driveOptions='--now 2027-01-05T12:00:00Z' coinsTold=2
printf 'map\nwait 3\n' >"$scratch/day"
sweep "$scratch/day" "$scratch/fresh" 10 byNewSet
sayWalked
