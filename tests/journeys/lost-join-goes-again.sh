# A clan join whose answer is lost after the services did it: the game keeps the call, and at the
# next launch it goes again by itself, under the id it first went under, and is answered from what
# the services kept. The player is a member once, and the device no longer keeps the call.
. "$journeys/../support/lossy-services.sh"
on() { "$bin/zivoduv-drive" --data "$scratch/ann" --services "$1" -; }
# The calls that the device keeps until their answers come, read where no services answer.
waiting() { printf 'record KeptRequests\n' | on http://127.0.0.1:9 | tail -n 1; }
members() { python3 -c 'import sqlite3, sys; print(sqlite3.connect(sys.argv[1]).execute("SELECT COUNT(*) FROM clanMembers WHERE isBot = 0").fetchone()[0])' "$scratch/services/services.db"; }
# The id the last proxy saw its rule's call go under.
under() { sed -n 's/^AutoJoin.* under //p' "$scratch/proxy"; }

lose AutoJoin:drop
printf 'tutorials seen\nmap\nplay W1R1 8 upgraded\nautoplay\nmap\nwait 3\n' | on "$lossy" >/dev/null
first=$(under)
test -n "$first" || { echo "no join was lost"; exit 1; }
test "$(members)" = 1 || { echo "the services did not do the join"; exit 1; }
waiting | grep -q AutoJoin || { echo "the device does not keep the join: $(waiting)"; exit 1; }

# The relaunch, through a proxy that only watches the join, and keeps the first question of where
# the player is from the services: only the join's own late answer can place the player.
lose AutoJoin:pass GetPlayerClanStatus:cut
printf 'map\nwait 5\n' | on "$lossy" >/dev/null
again=$(under)
test "$again" = "$first" || { echo "at the relaunch the join went under '$again', first under $first"; exit 1; }
test "$(members)" = 1 || { echo "the services count $(members) members"; exit 1; }
! waiting | grep -q AutoJoin || { echo "the device still keeps the join: $(waiting)"; exit 1; }
echo "lost join answer: the join went again under $first at the relaunch, and counts once"

# The late answer put the player in the clan before any screen asked: the record names the clan
# that the services hold, and its welcome gift waits on the clan's screen, paid once.
read_record() { printf 'record %s\n' "$1" | on http://127.0.0.1:9 | tail -n 1 | python3 -c "import json, sys; v = json.load(sys.stdin)
for k in sys.argv[1].split('/'): v = v[int(k)] if k.isdigit() else v[k]
print(v)" "$2"; }
clan=$(python3 -c 'import sqlite3, sys; print(sqlite3.connect(sys.argv[1]).execute("SELECT clan FROM clanMembers WHERE isBot = 0").fetchone()[0])' "$scratch/services/services.db")
test "$(read_record Clans clanId)" = "$clan" || { echo "after the relaunch the player is in '$(read_record Clans clanId)', the services in $clan"; exit 1; }
gems=$(read_record GameData currency/currencies/0/count)
printf 'map\ntap btnClans\nuntil Clans 10\nuntil btnAccept 20\nwait 1\ntap btnAccept\nwait 3\nexpect not btnAccept\n' | on "$lossy" >/dev/null
test "$(read_record Clans IsFirstTimeRewardGiven)" = True || { echo "the welcome gift was not paid"; exit 1; }
paid=$(read_record GameData currency/currencies/0/count)
test "$paid" -gt "$gems" || { echo "the welcome gift brought no gems: $gems, then $paid"; exit 1; }
printf 'map\ntap btnClans\nuntil Clans 10\nwait 5\nexpect not btnAccept\n' | on "$lossy" >/dev/null
test "$(read_record GameData currency/currencies/0/count)" = "$paid" || { echo "the welcome gift was paid twice"; exit 1; }
test "$(members)" = 1 || { echo "the services count $(members) members"; exit 1; }
echo "and the player was in the clan at the relaunch, with its welcome gift paid once, $((paid - gems)) gems"
answersLost
sayWalked
