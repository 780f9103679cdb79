# The game is killed before each file rename from the start of a level with an endless booster
# running to its play: the free booster lent for the level is taken back by its activation, or at
# the relaunch, and the stock is what it was either way.
. "$journeys/../support/kill-each.sh"
printf 'tutorials seen\nmap\nplay W1R1 6\nback\nmap\nrestart\nmap\nskip 86400\nrestart\nmap\n' |
    "$bin/zivoduv-drive" --data "$scratch/fresh" - >/dev/null
printf 'map\ntap btnPlay\nuntil PreLevel\nexpect infiniteBurnProof\ntap btnStart\nuntil Gameplay 30\nwait 3\n' >"$scratch/play"
rm -rf "$scratch/data" && cp -r "$scratch/fresh" "$scratch/data"
# None held yet: the booster has no entry before it is first lent.
test "$(value GameData /boosters/preGame/0/count)" = null
playedWhole "$scratch/play" "$scratch/fresh"
test "$(value GameData /boosters/preGame/0/count)" = 0
checkStock() {
    [ "$(value GameData /boosters/preGame/0/count)" = null ] && return
    echo 'expect record GameData /boosters/preGame/0/count 0'
    echo 'expect record GameData /boosters/preGame/0/lent 0'
}
killEach "$scratch/play" checkStock
sayWalked
