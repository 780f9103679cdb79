# The game is killed before each file rename of the clan's welcome gift, one launch per rename.
# Relaunched on the same data, the gift has paid its gems exactly once with its mark, or not at
# all, and then the clan screen offers it again.
. "$journeys/../support/kill-each.sh"
printf 'tutorials seen\nbattle pass seen\nmap\nplay W1R1 8 upgraded\nautoplay\nmap PiggyBank\ntap btnClose\nuntil FeatureUnlock 20\nuntil ClanInvitation 20\ntap btnJoin\nuntil ClanNarration 10\nwait 1\ntap 960 540\nuntil ClanNarrationTwo 10\nwait 1\ntap 960 540\nuntil ClanHudTutorial 10\nwait 1\nfollow 1\nuntil btnAccept 20\n' |
    "$bin/zivoduv-drive" --data "$scratch/fresh" - >/dev/null

printf 'map\ntap btnClans\nuntil Clans 10\nuntil btnAccept 20\ntap btnAccept\nwait 2\n' >"$scratch/accept"
checkGift() {
    local gems='expect record GameData /currency/currencies/0/count'
    case $(value Clans /IsFirstTimeRewardGiven) in
        false) printf '%s 30\nmap\ntap btnClans\nuntil btnAccept 20\n' "$gems" ;;
        true) printf '%s 80\nmap\ntap btnClans\nuntil Clans 10\nwait 3\nexpect not btnAccept\n' "$gems" ;;
        *) echo 'the gift left no mark that can be read' ;;
    esac
}

killEach "$scratch/accept" checkGift
sayWalked
