# The community's reward, published as a box of coins, gems and unlimited lives: the game is killed
# before each file rename of its claim and of its grant, one launch per rename. Relaunched on the
# same data, the box has paid all of its coins and gems exactly once with the mark of its claim, or
# none of them, and then it can still be had by the server's link.
# slow: some dozens of launches of the game.
. "$journeys/../support/kill-each.sh"
mkdir -p "$scratch/fresh/services"
echo '{"CommunityRemoteConfig": {"rewardID": "box_silver"}}' >"$scratch/fresh/services/remote-config.json"
printf 'tutorials seen\nmap\nplay W1R1 7 upgraded\nautoplay\nmap\nrestart\nmap Community\nwait 1\ntap btnJoin\nwait 1.5\ntap btnClose\nuntil not Community 5\nmap\n' |
    "$bin/zivoduv-drive" --data "$scratch/fresh" - >/dev/null

rm -rf "$scratch/data" && cp -r "$scratch/fresh" "$scratch/data"
gems=$(value GameData /currency/currencies/0/count)
coins=$(value GameData /currency/currencies/1/count)
back='map\nlink https://zivoduv.example/link/Community?from=server\ntap btnSettings\nuntil Settings 5\ntap btnClose\nuntil Rewards 10\ntap btnCollect\nwait 2\nmap\n'
printf "$back" >"$scratch/back"
checkBox() {
    local paid="expect record GameData /currency/currencies/0/count $((gems + 5))
expect record GameData /currency/currencies/1/count $((coins + 500))
expect record RemainingRewards / []"
    case $(value CommunityPopup /isRewardClaimed) in
        true) echo "$paid" ;;
        *) printf 'expect record GameData /currency/currencies/0/count %s\n' "$gems"
           printf 'expect record GameData /currency/currencies/1/count %s\n' "$coins"
           printf "$back"
           echo "$paid" ;;
    esac
}
killEach "$scratch/back" checkBox
sayWalked
