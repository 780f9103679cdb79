# The game is killed before each file rename of a league chest's claim, one launch per rename. The
# house plays a round from its first days; the claim comes after that round has ended. Relaunched
# on the same data, the chest has paid its gems exactly once with the round's mark, or not at all
# and then the quests tab offers it again.
. "$journeys/../support/kill-each.sh"
sed -n '3,28p' "$journeys/clan-quests.journey" | cat >"$scratch/join"
printf 'wait 2\nuntil leagueRow30 10\ntap btnClose\nmap\n' >>"$scratch/join"
"$bin/zivoduv-drive" --data "$scratch/fresh" --now 2027-01-01T12:00:00Z "$scratch/join" >/dev/null
rm -rf "$scratch/data" && cp -r "$scratch/fresh" "$scratch/data"
before=$(value GameData /currency/currencies/0/count)

printf 'map\ntap btnClans\nuntil Clans 10\nwait 1\ntap tabQuests\nuntil LeagueReward 10\nwait 6\ntap btnCollect\nuntil CollectRewards 10\nuntil not CollectRewards 10\nwait 1\n' >"$scratch/claim"
checkClaim() {
    local gems='expect record GameData /currency/currencies/0/count'
    case $(value LeaderboardReward /claimedRounds/0) in
        null) printf '%s %s\nmap\ntap btnClans\nuntil Clans 10\nwait 1\ntap tabQuests\nuntil LeagueReward 10\n' "$gems" "$before" ;;
        2) printf '%s %s\nmap\ntap btnClans\nuntil Clans 10\nwait 1\ntap tabQuests\nwait 3\nexpect not LeagueReward\n' "$gems" $((before + 10)) ;;
        *) echo 'the claim left no mark that can be read' ;;
    esac
}

killEach "$scratch/claim" checkClaim
sayWalked
