# The game is killed before each file rename of a superfan sent to a mate, and of the superfans
# that the bots sent coming in, one launch per rename. Relaunched on the same data, the help has
# paid its coins exactly once with its mark and the day's count, at the latest at the next look
# at the board, and told them once; the gifts are in the wallet once, counted once.
. "$journeys/../support/kill-each.sh"
coins='expect record GameData /currency/currencies/1/count'
told='expect events cloud coin_sourced'

printf 'tutorials seen\nmap\nplay W1R1 8 upgraded\nautoplay\nmap\ntap btnClans\nuntil Clans 10\nwait 2\ntap tabBoard\nwait 2\nuntil a mate asks\n' |
    "$bin/zivoduv-drive" --data "$scratch/fresh" - >/dev/null
# The coins of the level won before are in once the map has shown.
before=$(cd "$scratch" && cp -r fresh data && printf 'map\n' | drive >/dev/null 2>&1 &&
    value GameData /currency/currencies/1/count)

printf 'map\ntap btnClans\nuntil Clans 10\nwait 2\ntap tabBoard\nwait 2\nhelp a mate\nwait 3\n' >"$scratch/help"
checkHelp() {
    # The board's next look pays a help that the services took and the game did not.
    printf 'map\ntap btnClans\nuntil Clans 10\nwait 2\ntap tabBoard\nwait 3\nmap\n' | drive >/dev/null 2>&1
    case $(value Superfan /helpSentInDay) in
        0) printf '%s %s\nexpect record Superfan /paidHelpIds []\n%s 0 a_custom_attrib_2 "superfan_help"\n' "$coins" "$before" "$told" ;;
        1) printf '%s %s\n%s 1 a_custom_attrib_2 "superfan_help"\n' "$coins" "$((before + 100))" "$told" ;;
        *) echo 'the help left no count that can be read' ;;
    esac
}
killEach "$scratch/help" checkHelp

# The request, and an hour for the bots to fill it.
printf 'map\ntap btnClans\nuntil Clans 10\nwait 2\ntap tabBoard\nwait 2\ntap btnRequestSuperfans\nwait 3\nmap\nskip 3700\n' |
    "$bin/zivoduv-drive" --data "$scratch/fresh" - >/dev/null
printf 'map\nwait 3\ntap btnClans\nuntil Clans 10\nwait 2\ntap tabBoard\nwait 4\nmap\n' >"$scratch/take"
checkGifts() {
    value Superfan /superfanWallet >"$scratch/wallet"
    python3 - "$scratch/wallet" "$(value Superfan /totalReceived)" <<'PY'
import json, sys
times = [gift["sentTime"] for gift in json.load(open(sys.argv[1]))]
received = int(sys.argv[2])
if received not in (0, 5):
    print("counted %d" % received)
elif len(times) != len(set(times)):
    print("a gift is in the wallet twice")
elif len(times) != 4 + received:
    print("the wallet holds %d gifts for %d counted" % (len(times), received))
else:
    print("map")
PY
}
killEach "$scratch/take" checkGifts
sayWalked
