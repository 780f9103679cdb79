# Far into the game, the file of every record that the game keeps is garbled with its copy, and the
# game is killed before each file rename of the launch that finds them so and brings them back from
# the cloud save, one launch per rename. Relaunched each time, the player is told which came back
# and which start afresh, and every record that the cloud keeps is as the launch that was not
# killed left it: none has started afresh untold, nor gone to the cloud over the copy kept there,
# and a purchase that the store delivers again is not paid twice.
# slow: some two hundred launches from a save far into the game.
. "$journeys/../support/kill-each.sh"
"$bin/zivoduv-drive" --data "$scratch/far" --seed 1 "$journeys/../support/every-feature.drive" >/dev/null
printf 'map\ntap btnGemStore\ntap gems_25/buyButton\ntap btnPay\nwait 2\nmap\n' |
    "$bin/zivoduv-drive" --data "$scratch/far" - >/dev/null 2>&1

# Every record kind, as the store's files name them; each that cloud save keeps is among them.
keys=$(cd "$scratch/far/infos" && ls -- *.bin | sed 's/\.bin$//' | grep -v '^__')
synced=$(printf 'synced records\n' | "$bin/zivoduv-drive" --data "$scratch/far" - 2>/dev/null)
for key in $synced; do
    # The device's details go up to the cloud and are never kept here.
    [ "$key" = AccountDeviceInfo ] || grep -qx -- "$key" <<<"$keys" || { echo "no file of $key"; exit 1; }
done
cp -r "$scratch/far" "$scratch/fresh"
# The purchase granted last still waits with the store, as if the game had been killed after
# granting it and before telling the store.
granted=$(printf 'record IAPGrantedTransactions\n' | "$bin/zivoduv-drive" --data "$scratch/far" - 2>/dev/null |
    python3 -c 'import json, sys; print(json.load(sys.stdin)[0])')
printf '[{"transactionId": %s, "productId": "gems_25", "payload": "", "receipt": ""}]' "$granted" \
    >"$scratch/fresh/billing/pending.json"
for key in $keys; do
    for file in "$scratch/fresh/infos/$key.bin" "$scratch/fresh/infos/$key.bak"; do
        yes $'\xfe{garbage' | head -c 300 >"$file" || true
    done
done

# The launch that restores, left before the player closes the word of it.
printf 'wait 3\nuntil txtMessage 30\nwait 1\n' >"$scratch/restore"
# The records that the cloud keeps, one a line.
records() {
    for key in $synced; do [ "$key" = AccountDeviceInfo ] || echo "record $key"; done | drive 2>/dev/null
}
# Where two sets of them differ, but for what a launch makes anew: the time of each save, the count
# of launches, the times that an event starts from the launch that opens it, the house's quests of
# the day, drawn again by the launch that finds them out of date, and the restaurant that a launch
# counts an achievement's progress toward (the sum of each kind is compared).
differ() {
    python3 - "$1" "$2" $(for key in $synced; do [ "$key" = AccountDeviceInfo ] || echo "$key"; done) <<'PY'
import json, sys
anew = ("lastModifiedTime", "timesSaved", "sessionCount", "ClanQuests/infiniteQuestProgress",
        "ClanQuests/questGeneratedTimestamp")
def walk(one, other, path):
    if any(part in path for part in anew):
        return
    if isinstance(one, dict) and isinstance(other, dict):
        for key in sorted(set(one) | set(other)):
            walk(one.get(key), other.get(key), path + "/" + key)
    elif isinstance(one, list) and isinstance(other, list) and len(one) == len(other):
        for index, (a, b) in enumerate(zip(one, other)):
            walk(a, b, path + "/" + str(index))
    elif one != other and not (isinstance(one, int) and isinstance(other, int) and
                               one > 1.7e9 and abs(one - other) <= 5):
        print(path, json.dumps(one)[:80], "->", json.dumps(other)[:80])
ones, others = (open(name).read().splitlines() for name in sys.argv[1:3])
if len(ones) != len(others):
    print("there are", len(others), "records, not", len(ones))
def kinds(record):
    sums = {}
    for achievement in record.get("ProgressionJson", {}).pop("achivements", []):
        kind = str(achievement["achievementType"])
        sums[kind] = sums.get(kind, 0) + sum(m["progress"] for m in achievement["milestones"])
    record["progressByKind"] = sums
    return record
for key, one, other in zip(sys.argv[3:], ones, others):
    one, other = json.loads(one), json.loads(other)
    if key == "AchievementData":
        one, other = kinds(one), kinds(other)
    walk(one, other, key)
PY
}

# A launch that has not restored yet does it before the title shows; the next one stops at the
# title, as a returning player's, and the word is told again until the player closes it.
tell() {
    printf 'wait 3\nexpect not playAsGuest\nuntil txtMessage 30\n' | drive >/dev/null 2>&1 || true
    drive >/dev/null 2>"$scratch/log" <<END || { tail -3 "$scratch/log"; return 1; }
wait 3
tap playAsGuest
until txtMessage 30
expect text Brought back from your cloud save
expect text your levels, coins and boosters
expect text your house
expect text the battle pass
expect text Could not be brought back, and starting afresh
expect text the purchases already granted
tap btnOk
wait 2
expect cloud GameData /currency/currencies/0/count $gems
END
}

# Killed at no rename, it brings them back as they were before the damage.
rm -rf "$scratch/data" && cp -r "$scratch/far" "$scratch/data"
kept='GameData /currency/currencies/0/count
GameData /levelProgressData/levelProgressDetailsCollection/0/level
Clans /clanId
Clans /TotalTrophiesCollectedLifetime
BattlePassData /eventProgressData/3/currentMilestone
Room_1 /tasksCompleted/0/taskId'
while read -r key pointer; do echo "$key $pointer $(value "$key" "$pointer")"; done <<<"$kept" >"$scratch/kept"
! grep -q ' null$' "$scratch/kept" || { grep ' null$' "$scratch/kept"; exit 1; }
gems=$(value GameData /currency/currencies/0/count)
rm -rf "$scratch/data" && cp -r "$scratch/fresh" "$scratch/data"
"$bin/zivoduv-drive" --data "$scratch/data" "$scratch/restore" >/dev/null 2>&1
tell || { echo "the restore was not told"; exit 1; }
while read -r key pointer before; do
    after=$(value "$key" "$pointer")
    [ "$after" = "$before" ] || { echo "restored, $key $pointer is $after, not $before"; exit 1; }
done <"$scratch/kept"
records >"$scratch/restored"
test "$(wc -l <"$scratch/restored")" -gt 20

renames=$(renamesOf "$scratch/restore" "$scratch/fresh" 2>/dev/null)
test "$renames" -gt 100
killedAtEach() {
    local n found
    for n in $(seq 1 "$renames"); do
        isMine "$n" || continue
        killedAt "$scratch/restore" "$n" "$scratch/fresh"
        tell || { echo "after the kill at rename $n, the player was not told"; exit 1; }
        records >"$scratch/now"
        found=$(differ "$scratch/restored" "$scratch/now")
        [ -z "$found" ] || { echo "after the kill at rename $n:"; head -20 <<<"$found"; exit 1; }
        walked 'renames killed' 1 'rename killed'
    done
}
inShares killedAtEach
walked restores 1 restore
sayWalked
