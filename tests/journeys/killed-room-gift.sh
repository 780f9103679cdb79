# A purchase in the room reaches a gift. The game is killed before each file rename from the
# room's opening to the gift's collection, one launch per rename. Relaunched on the same data, the
# gift has been paid exactly once, or is still due and pays once when the room opens again.
# slow: some dozens of launches of the game.
drive() { "$bin/zivoduv-drive" --data "$scratch/data" -; }
cat >"$scratch/setup" <<'SCRIPT'
tutorials seen
map
play W1R1 10 upgraded
autoplay
map
tap btnPlayerRoom
until PlayerRoomMain 30
tap tab1
tap pin17
until RoomPurchase 5
tap variant2
tap btnBuy
until RoomConversion 5
tap btnConvert
until not RoomConversion 5
tap btnBuy
expect record Room_1 /tasksCompleted/2/purchasedItems [1, 2]
expect record Room_1 /completedMilestone []
SCRIPT
"$bin/zivoduv-drive" --data "$scratch/fresh" "$scratch/setup" >/dev/null
printf 'map\ntap btnPlayerRoom\nuntil Rewards 30\nwait 1\ntap btnCollect\nuntil not Rewards 5\nwait 2\n' >"$scratch/claim"

milestones() { printf 'record Room_1\n' | drive 2>/dev/null | python3 -c '
import json, sys
print(json.dumps(json.load(sys.stdin)["completedMilestone"]))'; }

rm -rf "$scratch/data" && cp -r "$scratch/fresh" "$scratch/data"
strace -f -qq -e trace=rename -o "$scratch/renames" "$bin/zivoduv-drive" --data "$scratch/data" "$scratch/claim" >/dev/null
renames=$(grep -c 'rename(' "$scratch/renames")
test "$renames" -gt 3
for n in $(seq 1 "$renames"); do
    rm -rf "$scratch/data" && cp -r "$scratch/fresh" "$scratch/data"
    strace -f -qq -o /dev/null -e trace=rename -e inject=rename:signal=KILL:when=$n \
        "$bin/zivoduv-drive" --data "$scratch/data" "$scratch/claim" >/dev/null 2>&1 || true
    printf 'map\n' | drive >/dev/null || { echo "no launch after the kill at rename $n"; exit 1; }
    if [ "$(milestones)" = "[2]" ]; then
        # Claimed: the visit to the map has granted what the popup did not.
        check='map\nexpect record GameData /currency/currencies/2/count 100\ntap btnPlayerRoom\nuntil PlayerRoomMain 30\nwait 1\nexpect not Rewards\n'
    else
        check='map\nexpect record GameData /currency/currencies/2/count 0\ntap btnPlayerRoom\nuntil Rewards 30\ntap btnCollect\nuntil not Rewards 5\nexpect record GameData /currency/currencies/2/count 100\nexpect record Room_1 /completedMilestone [2]\n'
    fi
    printf "$check" | drive >/dev/null || { echo "after the kill at rename $n:"; printf "$check"; exit 1; }
done
test ! -e "$scratch/data/infos.damaged"
