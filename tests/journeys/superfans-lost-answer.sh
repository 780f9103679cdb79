# A request for superfans, and a superfan sent to a mate, whose answers are lost after the services
# took them: the button and the tile say that they wait for the kitchen's answer rather than that
# they failed, the board is asked at once, and the request counts once and the help is paid once,
# then and after a relaunch.
. "$journeys/../support/lossy-services.sh"
lose SendSuperFanToClan:drop RequestSuperFanToClan:drop
on() { "$bin/zivoduv-drive" --data "$scratch/data" --services "$1" -; }
# The steps from the map to the house's board.
board=$'map\ntap btnClans\nuntil Clans 10\nwait 2\ntap tabBoard\nwait 2'
join() { printf 'tutorials seen\nmap\nplay W1R1 8 upgraded\nautoplay\nmap\n' | "$bin/zivoduv-drive" --data "$scratch/$1" --services "$url" - >/dev/null; }
coins() { printf 'record GameData\n' | on "$url" | python3 -c 'import json, sys; print(json.loads(sys.stdin.read().splitlines()[-1])["currency"]["currencies"][1]["count"])'; }

# A mate in the same clan asks for superfans, and the answer is lost. The board then shows the
# request: it counts once and starts the cooldown, then and after a relaunch.
join bob
"$bin/zivoduv-drive" --data "$scratch/bob" --services "$lossy" - <<END
$board
tap btnRequestSuperfans
wait 0.5
shot sf-request-lost-answer.png
expect text "No answer yet: your request counts once the kitchen hears back"
expect not text "Our kitchen had a hiccup"
wait 3
expect record Superfan /isRequestAwaited false
expect not record Superfan /lastRequestTime 0
expect grants superfan_request 1
END
"$bin/zivoduv-drive" --data "$scratch/bob" --services "$url" - <<END
$board
wait 1
expect not text "Our kitchen had a hiccup"
expect grants superfan_request 0
END
join data
# The house is seen once first, so that only the help's coins come after.
printf '%s\nwait 1\nmap\n' "$board" | on "$url" >/dev/null
before=$(coins)
on "$lossy" <<END
$board
until a mate asks
help a mate
wait 1
shot sf-lost-answer.png
expect text "No answer yet: your superfan counts once the kitchen hears back"
expect not text "Our kitchen had a hiccup"
wait 3
expect record Superfan /helpSentInDay 1
expect record GameData /currency/currencies/1/count $((before + 100))
END
on "$url" <<END
$board
wait 1
expect record Superfan /helpSentInDay 1
expect record GameData /currency/currencies/1/count $((before + 100))
END
answersLost
sayWalked
