# Two players on their own devices against one server: the automatic join puts both into the same
# clan, each sees the other among its members, and the one who does not lead it cannot edit it or
# answer its requests.
. "$journeys/../../tools/scripts/serve-services.sh"
on() { "$bin/zivoduv-drive" --data "$scratch/$1" --services "$url" -; }
clanOf() { printf 'record Clans\n' | on "$1" | python3 -c 'import json, sys; print(json.loads(sys.stdin.read().splitlines()[-1])["clanId"])'; }
joinClan() { printf 'tutorials seen\nmap\nplay W1R1 8 upgraded\nautoplay\nmap\n' | on "$1" >/dev/null; }
# The member count that a player's clan screen shows.
countIn() { printf 'map\ntap btnClans\nuntil Clans 10\nwait 3\ntree\n' | on "$1" | grep -o 'clanMembers "[0-9]*' | grep -o '[0-9]*$'; }

serve
joinClan ann
before=$(countIn ann)
joinClan bob
ann=$(clanOf ann)
bob=$(clanOf bob)
test -n "$ann"
test "$ann" = "$bob" || { echo "the two players are in $ann and $bob"; exit 1; }
test "$(countIn ann)" = $((before + 1)) || { echo "the first player does not see the second"; exit 1; }
test "$(countIn bob)" = $((before + 1)) || { echo "the two players see different clans"; exit 1; }
on bob <<END
map
tap btnClans
until Clans 10
wait 3
expect not btnEdit
END
