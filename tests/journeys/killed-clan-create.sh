# The game is killed before each file rename of founding a clan for gems, one launch per rename.
# Relaunched on the same data, either the clan stands and the player leads it with the gems spent
# once, or there is no new clan and every gem is back.
. "$journeys/../support/kill-each.sh"
printf 'tutorials seen\nmap\nplay W1R1 8 upgraded\nautoplay\nmap\nexpect record GameData /currency/currencies/0/count 80\n' |
    "$bin/zivoduv-drive" --data "$scratch/fresh" - >/dev/null

printf 'map\ntap btnClans\nuntil Clans 10\nwait 2\ntap tabSearch\nwait 1\ntap btnCreate\nuntil ClanCreate 10\nwait 1\ntap nameBox\ntype Mighty Whisks\ntap btnCreate\nuntil not ClanCreate 10\nwait 2\n' >"$scratch/create"
checkCreate() {
    printf 'map\nwait 3\n' | drive >/dev/null  # the launch that settles what the kill left open
    test "$(value Clans /pendingCreate/gems)" = 0 || { echo 'the gems are still waiting'; return; }
    case $(value GameData /currency/currencies/0/count) in
        80)  # the total sunk keeps a spend that was made and given back
            case $(value Clans /TotalGemsSunk) in 0 | 50) ;; *) echo 'the total sunk is wrong' ;; esac
            printf 'map\ntap btnClans\nuntil Clans 10\nwait 3\nexpect not text Mighty Whisks\n' ;;
        30) printf 'expect record Clans /TotalGemsSunk 50\nexpect record Clans /roleId 1\nmap\ntap btnClans\nuntil Clans 10\nwait 3\nexpect text Mighty Whisks\n' ;;
        *) echo 'the gems were neither kept nor spent once' ;;
    esac
}

killEach "$scratch/create" checkCreate
sayWalked
