# A clan join whose answer is lost after the services did it: the game keeps the call, and at the
# next launch it goes again by itself, under the id it first went under, and is answered from what
# the services kept. The player is a member once, and the device no longer keeps the call.
. "$journeys/../support/lossy-services.sh"
on() { "$bin/zivoduv-drive" --data "$scratch/ann" --services "$1" -; }
# The calls that the device keeps until their answers come, read where no services answer.
waiting() { printf 'record KeptRequests\n' | on http://127.0.0.1:9 | tail -n 1; }
members() { python3 -c 'import sqlite3, sys; print(sqlite3.connect(sys.argv[1]).execute("SELECT COUNT(*) FROM clanMembers WHERE isBot = 0").fetchone()[0])' "$scratch/services/services.db"; }
# The id the last proxy saw its rule's call go under.
under() { sed -n 's/.* under //p' "$scratch/proxy"; }

lose AutoJoin:drop
printf 'tutorials seen\nmap\nplay W1R1 8 upgraded\nautoplay\nmap\nwait 3\n' | on "$lossy" >/dev/null
first=$(under)
test -n "$first" || { echo "no join was lost"; exit 1; }
test "$(members)" = 1 || { echo "the services did not do the join"; exit 1; }
waiting | grep -q AutoJoin || { echo "the device does not keep the join: $(waiting)"; exit 1; }

# The relaunch, through a proxy that only watches.
lose AutoJoin:pass
printf 'map\nwait 5\n' | on "$lossy" >/dev/null
again=$(under)
test "$again" = "$first" || { echo "at the relaunch the join went under '$again', first under $first"; exit 1; }
test "$(members)" = 1 || { echo "the services count $(members) members"; exit 1; }
! waiting | grep -q AutoJoin || { echo "the device still keeps the join: $(waiting)"; exit 1; }
echo "lost join answer: the join went again under $first at the relaunch, and counts once"
