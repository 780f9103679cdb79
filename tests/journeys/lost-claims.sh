# A clan quest's claim whose trophies' answer is lost in each way a network can: dropped, held past
# the game's limit, the services killed after they counted it, the game killed as the answer
# reaches it. The quests tab tells the trophies as waiting, never as failed; at the next launch, or
# in the same one when the network is back, the game sends the same report again under its id, and
# the round, the member and the house have them once, as the player's own count does. A league
# chest whose claim's upload loses its answer the same ways is paid once, and claimed once on the
# services.
# slow: two joins and some twenty launches of the game beside services of their own.
now=2027-01-04T12:00:00Z
. "$journeys/../support/lossy-services.sh"
port=${url##*:}
port=${port%/}
# The proxy kills these services with its rule `kill`, and the game with `relaunch`.
export LOST_ANSWERS_SERVICES=$server LOST_ANSWERS_DEVICE=$scratch/device
# The last proxy goes, so that the next loses only what its own rule says.
unlose() {
    killOwn "${proxies[-1]}"
    wait "${proxies[-1]}" 2>/dev/null || true
}
on() { "$bin/zivoduv-drive" --data "$scratch/data" --services "$1" -; }
# The round's, the member's and the house's trophies on the services; then the player's own count
# and those still waiting to be reported.
counts() {
    sqlite3 "$scratch/services/services.db" "
        SELECT (SELECT reported FROM leagueEntries WHERE clan = m.clan ORDER BY round DESC LIMIT 1),
               coalesce(json_extract(m.record, '\$.Scores.Trophies'), 0),
               json_extract(c.record, '\$.Scores.Trophies')
        FROM clanMembers m JOIN clans c ON c.id = m.clan WHERE m.isBot = 0" | tr '|' ' '
    printf 'record Clans\nrecord GameData\n' | "$bin/zivoduv-drive" --data "$scratch/data" - 2>/dev/null |
        python3 -c 'import json, sys
clans, game = (json.loads(line) for line in sys.stdin.read().splitlines()[-2:])
print(clans["TotalTrophiesCollectedInCurrentClan"], game["UnsynedLeaderboardTrophies"])'
}
# The same services started again where they were, at the same address, their clock at the date
# given or the first.
restart() {
    killOwn $server
    wait $server 2>/dev/null || true
    address=127.0.0.1:$port now=${1:-2027-01-04T12:00:00Z} serve
    LOST_ANSWERS_SERVICES=$server
}
# The game killed as the answer reaches it: it plays the script until the proxy kills it. The
# game is the process started here, not a shell around it that would leave it playing on.
killedOnAnswer() {
    local status=0
    printf '%s\nwait 20\n' "$1" >"$scratch/killed"
    "$bin/zivoduv-drive" --data "$scratch/data" --services "$lossy" "$scratch/killed" >/dev/null 2>&1 &
    echo $! >"$scratch/device"
    wait $! || status=$?
    [ $status = 137 ] || { echo "the game was not killed as the answer reached it (it ended with $status)"; exit 1; }
}
# After the loss of the answer to `what`: the proxy has taken its rule and goes, the services run
# again, and a relaunch on the quests tab finds what the lines given expect.
relaunched() {
    local what=$1
    shift
    grep -q ": $mode" "$scratch/proxy" || { echo "$what, $mode: no answer was lost"; exit 1; }
    unlose
    isOwn $server || restart
    { printf '%s\nwait 3\n' "$quests" && printf '%s\n' "$@"; } | on "$url" >"$scratch/told" 2>&1 ||
        { cat "$scratch/told"; echo "$what, $mode: after the relaunch"; exit 1; }
}
# What each of the counts gained from the first line to the second.
added() {
    python3 -c 'import sys
print(" ".join(str(b - a) for a, b in zip(*(map(int, line.split()) for line in sys.argv[1:3]))))' "$1" "$2"
}

sed -n '1,41p' "$journeys/clan-quests.journey" | grep -v '^shot\|^expect' | on "$url" >/dev/null
killOwn $server && wait $server || true
cp -r "$scratch/data" "$scratch/joined" && cp -r "$scratch/services" "$scratch/served"
quests=$'map\ntap btnClans\nuntil Clans 10\nwait 1\ntap tabQuests\nwait 1'
claim="$quests"$'\ntap quest3/actionButton\nuntil btnCollect 10\nwait 1\ntap btnCollect\nuntil not Rewards 10\nwait 2'
waiting='No answer yet: your trophies count once the kitchen hears back'

for mode in drop hold kill relaunch; do
    rm -rf "$scratch/data" "$scratch/services"
    cp -r "$scratch/joined" "$scratch/data" && cp -r "$scratch/served" "$scratch/services"
    restart
    before=$(counts | tr '\n' ' ')
    lose "ClanLeagueReportScore:$mode"
    case $mode in
        # Killed as the answer comes: the claim is paid, its report's answer never kept.
        relaunch) killedOnAnswer "$claim" ;;
        *)
            on "$lossy" >"$scratch/told" 2>&1 <<END || { cat "$scratch/told"; echo "$mode: the claim did not go as it should"; exit 1; }
$claim
until trophiesAwaited 40
expect text "$waiting"
shot lost-claim-$mode.png
expect not text "Our kitchen had a hiccup"
END
            ;;
    esac
    # Relaunched, the game asks where the report stands, and the note goes once it is answered.
    relaunched quest "expect not text \"$waiting\""
    now=$(added "$before" "$(counts | tr '\n' ' ')")
    [ "$now" = "5 5 5 5 0" ] || { echo "$mode: round, member, house, own and waiting added $now, not 5 5 5 5 0"; exit 1; }
    echo "$mode: the claim's 5 trophies counted once on both sides"
done

# In the same launch: the answer is lost, the network goes and comes back, and the report goes
# again at once.
rm -rf "$scratch/data" "$scratch/services"
cp -r "$scratch/joined" "$scratch/data" && cp -r "$scratch/served" "$scratch/services"
restart
before=$(counts | tr '\n' ' ')
lose ClanLeagueReportScore:drop
on "$lossy" >"$scratch/told" 2>&1 <<END || { cat "$scratch/told"; echo "the network's return did not settle the claim"; exit 1; }
$claim
until trophiesAwaited 40
expect text "$waiting"
network off
wait 3
network on
until not trophiesAwaited 30
END
now=$(added "$before" "$(counts | tr '\n' ' ')")
[ "$now" = "5 5 5 5 0" ] || { echo "network back: round, member, house, own and waiting added $now, not 5 5 5 5 0"; exit 1; }
unlose
echo "network back: the claim's 5 trophies counted once on both sides, in the same launch"

# A league chest: the house plays a round from its first days, and the chest is claimed after it
# has ended, while the answer to the upload that tells the services of the claim is lost.
killOwn $server && wait $server || true
rm -rf "$scratch/data" "$scratch/services"
restart 2027-01-01T12:00:00Z
{ sed -n '3,28p' "$journeys/clan-quests.journey" | grep -v '^expect' && printf 'wait 2\nuntil leagueRow30 10\ntap btnClose\nmap\n'; } |
    "$bin/zivoduv-drive" --data "$scratch/data" --services "$url" --now 2027-01-01T12:00:00Z - >/dev/null
killOwn $server && wait $server || true
rm -rf "$scratch/joined" "$scratch/served"
cp -r "$scratch/data" "$scratch/joined" && cp -r "$scratch/services" "$scratch/served"
gems() { printf 'record GameData\n' | "$bin/zivoduv-drive" --data "$scratch/data" - 2>/dev/null | tail -1 |
    python3 -c 'import json, sys; print(json.load(sys.stdin)["currency"]["currencies"][0]["count"])'; }
unclaimed() { sqlite3 "$scratch/services/services.db" "SELECT count(*) FROM leagueOutcomes WHERE claimed = 0"; }
for mode in drop hold kill relaunch; do
    rm -rf "$scratch/data" "$scratch/services"
    cp -r "$scratch/joined" "$scratch/data" && cp -r "$scratch/served" "$scratch/services"
    restart
    before=$(gems)
    lose 'UpdateUserData~claimedRounds\":[2'":$mode"
    chest="$quests"$'\nuntil LeagueReward 10\nwait 6\ntap btnCollect\nuntil CollectRewards 10\nuntil not CollectRewards 10\nwait 3'
    if [ "$mode" = relaunch ]; then
        killedOnAnswer "$chest"
    else
        printf '%s\nexpect not text "Our kitchen had a hiccup"\n' "$chest" | on "$lossy" >"$scratch/told" 2>&1 ||
            { cat "$scratch/told"; echo "chest, $mode: the claim did not go as it should"; exit 1; }
    fi
    relaunched chest 'expect not LeagueReward' "expect record GameData /currency/currencies/0/count $((before + 10))"
    [ "$(unclaimed)" = 0 ] || { echo "chest, $mode: the services still hold the chest unclaimed"; exit 1; }
    echo "chest, $mode: paid once, and claimed on the services"
done
answersLost
sayWalked
