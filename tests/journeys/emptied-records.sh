# Far into the game, the player quits from the map, which leaves no step in the journal; then five
# records are emptied with their copies, two are garbled with theirs, and the inbox's file alone is
# emptied: the inbox is mended from its copy and the seven come back from the cloud save. The
# player is told once, in words, what came back and from when, and the records are as they were.
# Then a level is won and the game killed as it stands: the piggy bank's and the deals' records,
# emptied with their copies, come back whole from the journal that still holds them, with the
# values they were saved with, and the player is told nothing.
# slow: a save far into the game.
. "$journeys/../support/kill-each.sh"
"$bin/zivoduv-drive" --data "$scratch/data" --seed 1 "$journeys/../support/every-feature.drive" >/dev/null
printf 'map\nback\nuntil QuitPopup 5\ntap btnLeave\n' | drive >/dev/null 2>&1

records='PiggyBankData /currencyCollected
RaceEvent /currentRoundIndex
DailyReward /lastCollectTimeStamp
OTD-LTD /dealStatus/0/id
StrekEventData /eventId
AchievementData /ProgressionJson/achivements/0/rewardsReceivedCount
Room_1 /tasksCompleted/0/taskId
Inbox /lastModifiedTime'
while read -r key pointer; do echo "$key $pointer $(value "$key" "$pointer")"; done <<<"$records" >"$scratch/kept"
! grep -q ' null$' "$scratch/kept" || { grep ' null$' "$scratch/kept"; exit 1; }

for file in {PiggyBankData,RaceEvent,DailyReward,OTD-LTD,StrekEventData}.{bin,bak} Inbox.bin; do
    : >"$scratch/data/infos/$file"
    walked 'files emptied' 1 'file emptied'
done
for file in AchievementData.bin AchievementData.bak Room_1.bin Room_1.bak; do
    yes $'\xfe{garbage' | head -c 500 >"$scratch/data/infos/$file" || true
    walked 'files garbled' 1 'file garbled'
done
drive >/dev/null 2>"$scratch/log" <<'END'
wait 3
tap playAsGuest
until txtMessage 30
expect text Progress restored
expect text the piggy bank
expect text the race
expect text the daily rewards
expect text your deals
expect text the win streak
expect text your achievements
expect text your room
wait 1
shot emptied-records.png
tap btnOk
map
restart
wait 3
tap playAsGuest
wait 10
expect not txtMessage
END
[ -e "$scratch/data/infos.damaged/Inbox.bin.1" ] || { echo "The emptied inbox was not set aside"; exit 1; }
while read -r key pointer before; do
    after=$(value "$key" "$pointer")
    [ "$after" = "$before" ] || { echo "$key $pointer is $after, not $before"; exit 1; }
    walked 'records kept' 1 'record kept'
done <"$scratch/kept"

printf 'map\ntap btnPlay\nuntil PreLevel 5\ntap btnStart\nuntil Gameplay 20\nautoplay\nmap\n' |
    drive >/dev/null 2>&1
records='PiggyBankData /currencyCollected
OTD-LTD /dealStatus/0/id
OTD-LTD /lastModifiedTime'
while read -r key pointer; do echo "$key $pointer $(value "$key" "$pointer")"; done <<<"$records" >"$scratch/kept"
! grep -q ' null$' "$scratch/kept" || { grep ' null$' "$scratch/kept"; exit 1; }
for key in PiggyBankData OTD-LTD; do
    : >"$scratch/data/infos/$key.bin"
    : >"$scratch/data/infos/$key.bak"
    walked 'records emptied at rest' 1 'record emptied at rest'
done
drive >/dev/null 2>"$scratch/log" <<'END'
wait 3
tap playAsGuest
wait 10
expect not txtMessage
END
while read -r key pointer before; do
    after=$(value "$key" "$pointer")
    [ "$after" = "$before" ] || { echo "$key $pointer is $after, not $before, from the journal"; exit 1; }
done <"$scratch/kept"
sayWalked
