# The game is killed before each file rename of an achievement's claim, one launch per rename.
# Relaunched on the same data, the claim has paid its gems exactly once with its mark, or not at
# all, and then it can still be claimed.
drive() { "$bin/zivoduv-drive" --data "$scratch/data" -; }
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

rm -rf "$scratch/data" && cp -r "$scratch/fresh" "$scratch/data"
strace -f -qq -e trace=rename -o "$scratch/renames" "$bin/zivoduv-drive" --data "$scratch/data" "$scratch/claim" >/dev/null
renames=$(grep -c 'rename(' "$scratch/renames")
test "$renames" -gt 2
for n in $(seq 1 "$renames"); do
    rm -rf "$scratch/data" && cp -r "$scratch/fresh" "$scratch/data"
    strace -f -qq -o /dev/null -e trace=rename -e inject=rename:signal=KILL:when=$n \
        "$bin/zivoduv-drive" --data "$scratch/data" "$scratch/claim" >/dev/null 2>&1 || true
    printf 'map\n' | drive >/dev/null || { echo "no launch after the kill at rename $n"; exit 1; }
    checkClaim >"$scratch/expect"
    drive <"$scratch/expect" >/dev/null || { echo "after the kill at rename $n:"; cat "$scratch/expect"; exit 1; }
done
test ! -e "$scratch/data/infos.damaged"
