# Two players, each on a device of their own, play a week against one server, a launch a day: they
# share a house and its league, a request of one is helped by the other, and the races and the
# pass run alike for both. The second then loses the device: a new one logs in and gets back all
# that the old one had.
# slow: some twenty launches against a server, each a day of play.
. "$journeys/../../tools/scripts/serve-services.sh"
. "$journeys/../support/accounts.sh"
. "$journeys/../support/walked.sh"
server=
on() {
    walkedOne devices "$1" device
    walked launches 1 launch
    "$bin/zivoduv-drive" --data "$scratch/$1" --services "$url" --now "$now" -
}
value() { printf 'record %s\n' "$2" | on "$1" 2>/dev/null | tail -1 | python3 -c '
import json, sys
value = json.load(sys.stdin)
for step in sys.argv[1].strip("/").split("/"):
    value = value.get(step) if isinstance(value, dict) else value[int(step)] if isinstance(value, list) and int(step) < len(value) else None
print(json.dumps(value, sort_keys=True))' "$3"; }
# Each day the server and both devices stand at noon of that day.
day() { [ -z "${server:-}" ] || { killOwn $server; wait $server || true; }; now=2027-01-$(printf %02d $((4 + $1)))T12:00:00Z; serve; }
level=/levelProgressData/levelProgressDetailsCollection/0/level

day 0
on bob >/dev/null <<END
tutorials seen
map
tap btnSettings
tap btnLoginWithId
$(register)
map
END
for who in ann bob; do
    printf 'tutorials seen\nmap\nplay W1R1 8 upgraded\nautoplay\nmap\n' | on $who >/dev/null
done

for d in 1 2 3 4 5 6; do
    day $d
    # the first asks for superfans on the house's board, and the second helps
    printf 'map\nplay W1R1 %s upgraded\nautoplay\nmap\ntap btnClans\nuntil Clans 10\nwait 2\ntap tabBoard\nwait 2\ntap btnRequestSuperfans\nwait 3\nmap\n' $((7 + 2 * d)) |
        on ann >/dev/null
    printf 'map\nplay W1R1 %s upgraded\nautoplay\nmap\ntap btnClans\nuntil Clans 10\nwait 2\ntap tabBoard\nwait 2\nuntil a mate asks\nhelp a mate\nwait 3\nmap\nwait 151\n' $((7 + 2 * d)) |
        on bob >/dev/null
done
# Both look at the house's board and standings, the first taking what it was sent, and sync.
for who in ann bob; do
    printf 'map\nwait 2\ntap btnClans\nuntil Clans 10\nwait 2\ntap tabBoard\nwait 4\ntap tabQuests\nwait 4\nmap\nwait 151\n' | on $who >/dev/null
done

same() {
    local a b
    a=$(value ann "$1" "$2") b=$(value bob "$1" "$2")
    test "$a" = "$b" && test "$a" != null || { echo "$1 $2: $a on the first, $b on the second"; exit 1; }
}
same Clans /clanId
same Clans /currentLeagueID
same RaceEvent /eventID
same BattlePassData /expiryTime
test "$(value ann Clans /clanId)" != '""'
bob=$(printf 'record playerId\n' | on bob 2>/dev/null | tail -1)
value ann Superfan /superfanWallet | grep -q "$(tr -d '"' <<<"$bob")" || { echo "no gift from the second player"; exit 1; }

# The second player's new device
kept='GameData /levelProgressData/levelProgressDetailsCollection/0/level
Clans /clanId
Superfan /totalReceived
BattlePassData /eventProgressData
RaceEvent /raceEventRoundProgress
AchievementData /ProgressionJson/achivements/2/currentMilestoneId'
while read -r key pointer; do echo "$key $pointer $(value bob "$key" "$pointer")"; done <<<"$kept" >"$scratch/kept"
on tablet >/dev/null <<END
tutorials seen
map
tap btnSettings
tap btnLoginWithId
tap btnLoginWithCorvane
tap clickToLoginButton
tap emailInputField
type robin@example.org
tap btnSubmit
tap btnMailbox
tap passwordInputField
type long enough
tap btnUnlock
tap btnUseCode
tap btnSubmit
until LoadingScreen
map
END
while read -r key pointer before; do
    after=$(value tablet "$key" "$pointer")
    test "$after" = "$before" || { echo "restored, $key $pointer is $after, not $before"; exit 1; }
done <"$scratch/kept"
sayWalked
