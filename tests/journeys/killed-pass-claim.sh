# The game is killed before each file rename of a claim of the battle pass, one launch per rename.
# Relaunched on the same data, the reward has been paid and told exactly once with its mark, or not
# at all and it can still be claimed.
. "$journeys/../support/kill-each.sh"
printf 'tutorials seen\nclans seen\nmap\nplay W1R1 6\nautoplay\nmap\nplay W1R1 7\nautoplay\nmap bpTimer\nwait 3\n' |
    "$bin/zivoduv-drive" --data "$scratch/fresh" - >/dev/null

rm -rf "$scratch/data" && cp -r "$scratch/fresh" "$scratch/data"
gems=$(value GameData /currency/currencies/0/count)
printf 'map\ntap btnBattlePass\nuntil Narrative 10\ntap btnSkip\nuntil BattlePassScreenTutorial 10\nfollow\nwait 1\ntap btnFree1\nuntil Rewards 10\ntap btnCollect\nwait 3\n' >"$scratch/claim"
checkClaim() {
    local gems_now='expect record GameData /currency/currencies/0/count'
    local told='expect events cloud gems_sourced' tier='a_custom_attrib_1 "battle_pass"'
    case $(value BattlePassData /eventProgressData/3/freeTierClaimedRewards) in
        '[1]') printf '%s %s\n%s 1 %s\n' "$gems_now" "$((gems + 5))" "$told" "$tier" ;;
        '[]') printf '%s %s\n%s 0 %s\nmap\ntap btnBattlePass\nuntil BattlePass 10\nwait 3\nexpect btnFree1\n' "$gems_now" "$gems" "$told" "$tier" ;;
        *) echo 'the claim left no mark that can be read' ;;
    esac
}
killEach "$scratch/claim" checkClaim
sayWalked
