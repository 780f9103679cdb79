# The answers that a join loses: the services put the player in a clan, but the answer to the
# automatic join never comes back, and the join message is cut off on its way, as when the game is
# killed right after the join. At the next launch the game asks the services, takes the clan they
# name, and posts the join message, once however often it is launched.
. "$journeys/../support/lossy-services.sh"
lose AutoJoin:drop
on() { "$bin/zivoduv-drive" --data "$scratch/ann" --services "$1" -; }
clan() { printf 'record Clans\n' | on "$url" | python3 -c 'import json, sys; print(json.loads(sys.stdin.read().splitlines()[-1])["clanId"])'; }
# The player's clan as the services keep it, and the messages on its board: what each says, by whom.
kept() {
    python3 - "$scratch/services/services.db" <<'PY'
import json, sqlite3, sys
db = sqlite3.connect(sys.argv[1])
for (clan,) in db.execute("SELECT clan FROM clanMembers WHERE isBot = 0"):
    print("member of", clan)
for (record,) in db.execute("SELECT record FROM boardEntries WHERE type = 1 ORDER BY created"):
    entry = json.loads(record)
    print("message", entry["MessageId"], "by", entry["PlayerId"], "on", entry["GroupId"])
PY
}

printf 'tutorials seen\nmap\nplay W1R1 8 upgraded\nautoplay\nmap\nwait 3\n' | on "$lossy" >/dev/null
test -z "$(clan)" || { echo "the game knew of the join without its answer"; exit 1; }
services=$(kept | sed -n 's/^member of //p')
test -n "$services" || { echo "the services did not do the join"; exit 1; }
printf 'map\nwait 5\n' | on "$url" >/dev/null
test "$(clan)" = "$services" || { echo "after a relaunch the game shows clan '$(clan)', the services $services"; exit 1; }
printf 'map\nwait 5\n' | on "$url" >/dev/null
test "$(kept | grep -c '^message 1 ')" = 1 || { echo "join messages:"; kept; exit 1; }

# Killed before the join message left: it goes at the next launch, once.
lose SendMessageToClan:cut
rm -rf "$scratch/ann"
printf 'tutorials seen\nmap\nplay W1R1 8 upgraded\nautoplay\nmap\nwait 3\n' | on "$lossy" >/dev/null
test "$(kept | grep -c '^message 1 ')" = 1 || { echo "the join message was not cut off"; kept; exit 1; }
printf 'map\nwait 5\n' | on "$url" >/dev/null
printf 'map\nwait 5\n' | on "$url" >/dev/null
test "$(kept | grep -c '^message 1 ')" = 2 || { echo "join messages after the relaunch:"; kept; exit 1; }
echo "lost join answer: the game takes clan $services at its relaunch; join messages posted once each"
answersLost
sayWalked
