# Two instances of the services on one PostgreSQL database, and a device on each, in one house:
# what one device does through its instance reaches the other through the other. The first
# player's join message and the trophies of a claimed quest reach the second, who helps the first's
# request for superfans, and the first gets the gift. Then fifty devices load both instances, and
# again while one is killed halfway: nothing acknowledged is lost, and the other goes on.
if [ -z "${ZIVODUV_TEST_DATABASE:-}" ]; then
    exec "$journeys/../../tools/scripts/with-postgres" "$scratch/postgres" bash -eu "$0"
fi
now=2027-01-04T12:00:00Z
servers=()
serve() {
    "$bin/zivoduv-services" --listen 127.0.0.1:0 --data "$scratch/services" --now "$now" \
        --database "$ZIVODUV_TEST_DATABASE" >"$scratch/$1.log" 2>&1 &
    servers+=($!)
    for _ in $(seq 100); do grep -q 'http://' "$scratch/$1.log" && return; sleep 0.1; done
    exit 1
}
. "$journeys/../../tools/scripts/kill-own.sh"
trap 'killOwn "${servers[@]}"' EXIT
serve one
serve two
one=$(grep -o 'http://.*' "$scratch/one.log")
two=$(grep -o 'http://.*' "$scratch/two.log")
# ann plays through the first instance, bob through the second.
on() { "$bin/zivoduv-drive" --data "$scratch/$1" --services "$([ "$1" = ann ] && echo "$one" || echo "$two")" --now "$now" -; }
record() { printf 'record %s\n' "$2" | on "$1" 2>/dev/null | tail -1; }
clan() { printf 'map\ntap btnClans\nuntil Clans 10\nwait 3\ntree\ntap tabBoard\nwait 3\ntree\n' | on "$1" 2>/dev/null; }
trophies() { grep -o 'clanTrophies "[0-9]*' <<<"$1" | grep -o '[0-9]*$'; }
joins() { grep -c 'joined the house' <<<"$1" || true; }

printf 'tutorials seen\nmap\nplay W1R1 8 upgraded\nautoplay\nmap\n' | on bob >/dev/null
before=$(clan bob)
# ann joins bob's house from its invitation, wins a level and claims a quest for 5 trophies.
sed -n '1,57p' "$journeys/clan-quests.journey" | grep -v '^shot\|^expect events' | on ann >/dev/null
test "$(record ann Clans | grep -o '"clanId":"[^"]*')" = "$(record bob Clans | grep -o '"clanId":"[^"]*')" ||
    { echo "the two players are in different houses"; exit 1; }
on ann >/dev/null <<END
map
tap btnClans
until Clans 10
wait 2
tap tabBoard
wait 2
tap btnRequestSuperfans
wait 3
expect requestTimer
map
END
after=$(clan bob)
echo "trophies $(trophies "$before") -> $(trophies "$after"), joins $(joins "$before") -> $(joins "$after")"
test "$(trophies "$after")" = $(($(trophies "$before") + 5)) ||
    { echo "the second player's house has $(trophies "$after") trophies, not $(trophies "$before") + 5"; exit 1; }
test "$(joins "$after")" -gt "$(joins "$before")" || { echo "the first player's join message is not on the second's board"; exit 1; }
printf 'map\ntap btnClans\nuntil Clans 10\nwait 2\ntap tabBoard\nwait 2\nuntil a mate asks\nhelp a mate\nwait 3\nmap\nwait 151\n' |
    on bob >/dev/null
printf 'map\nwait 2\ntap btnClans\nuntil Clans 10\nwait 2\ntap tabBoard\nwait 4\nmap\nwait 151\n' | on ann >/dev/null
bob=$(record bob playerId | tr -d '"')
echo "gift from $bob: $(record ann Superfan | grep -c "$bob")"
record ann Superfan | grep -q "$bob" || { echo "no gift from the second player"; exit 1; }

"$journeys/../../tools/scripts/services-load" --bin "$bin" postgres2 postgres2-kill
