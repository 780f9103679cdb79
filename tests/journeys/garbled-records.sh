# Far into the game, each feature's record is garbled in turn, its copy with it: the game starts,
# sets the record aside with a line in the log, every other feature keeps what it had, and play
# goes on from a fresh record.
# slow: some twenty launches from a save far into the game.
. "$journeys/../support/kill-each.sh"
"$bin/zivoduv-drive" --data "$scratch/far" --seed 1 "$journeys/../support/every-feature.drive" >/dev/null
printf 'map\n' | "$bin/zivoduv-drive" --data "$scratch/far" - >/dev/null 2>&1

# A record, and a value of it that a visit to the map leaves as it is.
records='GameData /levelProgressData/levelProgressDetailsCollection/0/level
KVRData /currentProgress/currentDate
AchievementData /ProgressionJson/achivements/0/rewardsReceivedCount
Room_1 /tasksCompleted/0/taskId
Clans /clanId
ClanQuests /infiniteQuestProgress/0/questId
Superfan /totalReceived
LeaderboardReward /roundForStartAnalytics
MergeEventData /events/0/nextLevel
RaceEvent /currentRoundIndex
StrekEventData /eventId
CookathonEventData /totalStreamtime
BattlePassData /eventProgressData/3/currentMilestone
PiggyBankData /currencyCollected
OTD-LTD /dealStatus/0/id
PostBoosterLTD /status
DailyReward /lastCollectTimeStamp
CommunityPopup /hasAutoPopupShown
AnnouncementData /announcementProgressData/0/id
SubscribersData /subscriberCount
InfiniteBooster /infiniteBoosterProgressData/InfiniteBurnProof/expiryTime
Inbox /rewards
Settings /audio/isMusicOn'
rm -rf "$scratch/data" && cp -r "$scratch/far" "$scratch/data"
while read -r key pointer; do
    echo "$key $pointer $(value "$key" "$pointer")"
done <<<"$records" >"$scratch/kept"
test "$(grep -c ' null$' "$scratch/kept")" = 0 || { grep ' null$' "$scratch/kept"; exit 1; }

garble() {  # cut short, or overwritten with garbage
    local size
    size=$(stat --format %s "$1")
    if ((turn % 2)); then truncate --size $((size / 2)) "$1"; else yes $'\xfe{garbage' | head -c "$size" >"$1" || true; fi
}

turn=0
{ cut -d' ' -f1 <<<"$records"; echo notifications.json; } | while read -r key; do
    rm -rf "$scratch/data" && cp -r "$scratch/far" "$scratch/data"
    case $key in
        *.json) garble "$scratch/data/$key"; garble "$scratch/data/$key.bak"; aside=$scratch/data/damaged/$key.1 ;;
        *) garble "$scratch/data/infos/$key.bin"; garble "$scratch/data/infos/$key.bak"; aside=$scratch/data/infos.damaged/$key.bin.1 ;;
    esac
    ((++turn))
    printf 'map\n' | "$bin/zivoduv-drive" --data "$scratch/data" - >/dev/null 2>"$scratch/log" ||
        { tail -5 "$scratch/log"; echo "no game with $key garbled"; exit 1; }
    test -e "$aside" || { echo "$key was not set aside"; exit 1; }
    grep -q "$key" "$scratch/log" || { echo "$key was set aside with no word in the log"; exit 1; }
    while read -r other pointer before; do
        [ "$other" = "$key" ] && continue
        after=$(value "$other" "$pointer")
        test "$after" = "$before" || { echo "with $key garbled, $other $pointer is $after, not $before"; exit 1; }
    done <"$scratch/kept"
    # and the fresh record plays on with the others
    printf 'monkey 60\nmap\n' | "$bin/zivoduv-drive" --data "$scratch/data" --seed "$turn" - >"$scratch/log" 2>&1 ||
        { tail -5 "$scratch/log"; echo "with $key garbled, the game went astray"; exit 1; }
done
