# The game is killed before each file rename of an achievement's claim, one launch per rename.
# Relaunched on the same data, the claim has paid its gems exactly once with its mark, or not at
# all, and then it can still be claimed.
. "$journeys/../support/kill-each.sh"
printf 'tutorials seen\nmap\nplay W1R1 5\nautoplay\nuntil LevelWin 30\nwait 6\ntap btnContinue\nmap\n' |
    "$bin/zivoduv-drive" --data "$scratch/fresh" - >/dev/null

# The claims made of one achievement, by its id.
claims() { printf 'record AchievementData\n' | drive 2>/dev/null | python3 -c '
import json, sys
progress = json.load(sys.stdin)["ProgressionJson"]["achivements"]
print(next((it["rewardsReceivedCount"] for it in progress if it["achievementID"] == int(sys.argv[1])), 0))' "$1"; }

printf 'map\ntap btnAchievements\nuntil Achievements\nwait 1\ntap achievement101/claimButton\nwait 1\n' >"$scratch/claim"
checkClaim() {
    local gems='expect record GameData /currency/currencies/0/count'
    case $(claims 101) in
        0) printf '%s 30\nmap\nexpect achievementsBadge\n' "$gems" ;;
        1) printf '%s 32\nmap\nexpect not achievementsBadge\n' "$gems" ;;
        *) echo 'the claim left no mark that can be read' ;;
    esac
}

killEach "$scratch/claim" checkClaim
sayWalked
