# For journeys that damage every file of a save far into the game in turn, alone and then with its
# copies, in each of the forms listed in $forms: garbled, cut short, emptied, a folder in its place,
# unreadable, of the wrong shape, gone, and, for a record, a copy of another record's file (copied),
# a link to it (linked), and the same record of another player's save (theirs). Sourced, with $bin,
# $journeys, $scratch and $forms set. Each time the game starts, the cloud keeps what it had, a
# purchase that the store delivers again at each launch is not paid twice, and every record is as
# it was or the player is told of its loss; a kept file found so is set aside. The folder is the one
# the game leaves when the player quits, whose journal holds no step. Then, in a folder left by a
# kill at rest, whose journal still holds the last steps, a record that the journal holds comes back
# from it whole when its files are damaged, and the journal damaged loses nothing that the files
# hold: in neither is the player told of a loss.
. "$journeys/../support/kill-each.sh"
"$bin/zivoduv-drive" --data "$scratch/far" --seed 1 "$journeys/../support/every-feature.drive" >/dev/null
# Another player's save, for records of another owner.
quit='map\nback\nuntil QuitPopup 5\ntap btnLeave\n'
if [[ " $forms " == *" theirs "* ]]; then
    "$bin/zivoduv-drive" --data "$scratch/theirs" --seed 2 "$journeys/../support/every-feature.drive" >/dev/null
    cp -r "$scratch/theirs" "$scratch/theirs-rest"
    printf "$quit" | "$bin/zivoduv-drive" --data "$scratch/theirs" - >/dev/null 2>&1
fi
printf 'map\ntap btnGemStore\ntap gems_25/buyButton\ntap btnPay\nwait 2\nmap\nwait 5\n' |
    "$bin/zivoduv-drive" --data "$scratch/far" - >/dev/null 2>&1
# Killed at rest just after the purchase: the journal holds its step.
cp -r "$scratch/far" "$scratch/rest"
granted=$(printf 'record IAPGrantedTransactions\n' | "$bin/zivoduv-drive" --data "$scratch/far" - 2>/dev/null |
    python3 -c 'import json, sys; print(json.dumps(json.load(sys.stdin)[0]))')
printf "$quit" | "$bin/zivoduv-drive" --data "$scratch/far" - >/dev/null 2>&1
printf '[{"transactionId": %s, "productId": "gems_25", "payload": "", "receipt": ""}]' "$granted" \
    >"$scratch/far/billing/pending.json"
cp "$scratch/far/billing/pending.json" "$scratch/far/billing/pending.json.bak"
# The store's list is read as a whole one, and the launch meets its purchase again: taken as
# granted and confirmed, it leaves the list.
rm -rf "$scratch/data" && cp -r "$scratch/far" "$scratch/data"
printf 'map\nwait 3\n' | drive >/dev/null 2>&1
test ! -e "$scratch/data/billing/damaged"
test "$(python3 -c 'import json, sys; print(len(json.load(open(sys.argv[1]))))' "$scratch/data/billing/pending.json")" = 0

# What must hold after every launch: the cloud's copy, and each record as the game left it.
kept='GameData /levelProgressData/levelProgressDetailsCollection/0/level
GameData /currency/currencies/0/count
Clans /clanId
Clans /TotalTrophiesCollectedLifetime
BattlePassData /eventProgressData/3/currentMilestone
Room_1 /tasksCompleted/0/taskId
KVRData /currentProgress/currentDate
AchievementData /ProgressionJson/achivements/0/rewardsReceivedCount
RaceEvent /currentRoundIndex
PiggyBankData /currencyCollected
IAPPurchasedData /purchaseCount/gems_25
Settings /audio/isMusicOn'
rm -rf "$scratch/data" && cp -r "$scratch/far" "$scratch/data"
while read -r key pointer; do echo "$key $pointer $(value "$key" "$pointer")"; done <<<"$kept" >"$scratch/kept"
! grep -q ' null$' "$scratch/kept" || { grep ' null$' "$scratch/kept"; exit 1; }
{
    echo map
    echo 'wait 3'
    for pointer in /levelProgressData/levelProgressDetailsCollection/0/level /currency/currencies/0/count; do
        echo "expect cloud GameData $pointer $(grep "^GameData $pointer " "$scratch/kept" | cut -d' ' -f3-)"
    done
    echo "expect cloud Clans /clanId $(grep '^Clans /clanId ' "$scratch/kept" | cut -d' ' -f3-)"
    echo "expect cloud BattlePassData /eventProgressData/3/currentMilestone $(grep '^BattlePassData ' "$scratch/kept" | cut -d' ' -f3-)"
    cut -d' ' -f1 "$scratch/kept" | sort -u | sed 's/^/record /'
} >"$scratch/launch"
gems=$(grep '^GameData /currency/currencies/0/count ' "$scratch/kept" | cut -d' ' -f3)

# The files, as the folder holds them; the kind of each record's text, for a shape that it is not.
files=$(cd "$scratch/far" && find . -type f | sed 's|^\./||' | sort)
test "$(wc -l <<<"$files")" -gt 100
(cd "$scratch/far/infos" && ls -- *.bin) | sed 's/\.bin$//' >"$scratch/keys"
stored $(cat "$scratch/keys") | awk '{ print $1, substr($2, 1, 1) }' >"$scratch/kind"
test "$(grep -c ' [{[]$' "$scratch/kind")" -gt 20

# A file's copies: its .bak, and its spare with the spare's copy.
copiesOf() {
    local file=$1 stem
    case $file in
        infos/*.bin) stem=${file%.bin}; if grep -qx -- "$stem.bak" <<<"$files"; then echo "$stem.bak"; fi ;;
        *.bak | spare/* | *-wal | *-shm) ;;
        services/services.db) echo spare/services.db ;;
        *) for copy in "$file.bak" "spare/$(basename "$file")" "spare/$(basename "$file").bak"; do
               if grep -qx -- "$copy" <<<"$files"; then echo "$copy"; fi
           done ;;
    esac
}
# Another shape than the file's: a number for a record or a list, a record for anything else.
wrongShape() {
    local file=$1 key kind
    case $file in
        infos/*.bin | infos/*.bak)
            key=${file#infos/}; key=${key%.*}
            kind=$(grep "^$key " "$scratch/kind" | cut -d' ' -f2)
            if [ "$kind" = '{' ] || [ "$kind" = '[' ]; then
                printf 'enciphered 42\n' | "$bin/zivoduv-drive" --data "$scratch/shape" - 2>/dev/null
            else
                printf 'enciphered {"wrong": "shape"}\n' | "$bin/zivoduv-drive" --data "$scratch/shape" - 2>/dev/null
            fi ;;
        *) python3 -c 'import json, sys
try: value = json.load(open(sys.argv[1]))
except ValueError: value = None
print(42 if isinstance(value, (dict, list)) else json.dumps({"wrong": "shape"}))' "$scratch/far/$file" ;;
    esac
}
# Another record's file, to stand in a record's place.
otherThan() { if [ "$1" = infos/GameData.bin ]; then echo infos/Clans.bin; else echo infos/GameData.bin; fi; }
# Whether the form applies to the file: the last three stand in a record's place only.
fits() {  # form file
    case $1 in
        copied | linked) [[ $2 == infos/* ]] ;;
        theirs) [[ $2 == infos/* ]] && test -e "$scratch/theirs/$2" ;;
        *) true ;;
    esac
}
damage() {  # form file
    local path=$scratch/data/$2 size
    size=$(stat --format %s "$path")
    case $1 in
        garbled) yes $'\xfe{garbage' | head -c "$((size > 0 ? size : 40))" >"$path" || true ;;
        cut) truncate --size $((size / 2)) "$path" ;;
        emptied) : >"$path" ;;
        folder) rm -f "$path" && mkdir -p "$path/inside" ;;
        # Root reads whatever its mode: a link that leads round to itself cannot be opened by anyone.
        unreadable) rm -f "$path" && ln -s "$(basename "$path")" "$path" ;;
        shape) wrongShape "$2" >"$path.shape" && mv "$path.shape" "$path" ;;
        gone) rm -f "$path" ;;
        copied) cp "$scratch/far/$(otherThan "$2")" "$path" ;;
        linked) rm -f "$path" && ln -s "$(basename "$(otherThan "$2")")" "$path" ;;
        theirs) cp "$scratch/theirs/$2" "$path" ;;
    esac
}
# The records of `kept` whose value the last launch ($scratch/out) did not leave as it was.
lostIn() {
    python3 - "$scratch/out" "$1" <<'PY'
import json, sys
records = {}
lines = open(sys.argv[1]).read().splitlines()
keys = sorted({line.split()[0] for line in open(sys.argv[2])})
for key, line in zip(keys, lines):
    try: records[key] = json.loads(line)
    except ValueError: pass
for line in open(sys.argv[2]):
    key, pointer, before = line.split(" ", 2)
    value = records.get(key)
    try:
        for step in pointer.strip("/").split("/"):
            value = value[step if isinstance(value, dict) else int(step)]
    except (TypeError, KeyError, IndexError, ValueError):
        value = None
    if json.dumps(value) != before.strip():
        print(key, pointer, json.dumps(value), "not", before.strip())
PY
}
told() { test -s "$scratch/data/lost-records.json" || test -s "$scratch/data/account-losses"; }

# The folders are damaged and launched in shares at once.
damageShare() {
    local cases=0
    for file in $files; do
        for together in alone copies; do
            damaged=$file
            if [ $together = copies ]; then
                damaged="$file $(copiesOf "$file" | tr '\n' ' ')"
                [ "$damaged" = "$file " ] && continue
            fi
            for form in $forms; do
                fits "$form" "$file" || continue
                isMine $((cases++)) || continue
                rm -rf "$scratch/data" && cp -rH "$scratch/far" "$scratch/data"
                for one in $damaged; do fits "$form" "$one" && damage "$form" "$one"; done
                what="$form: $damaged"
                drive <"$scratch/launch" >"$scratch/out" 2>"$scratch/log" || true
                if grep -q 'expect cloud' "$scratch/log"; then
                    grep 'expect cloud' "$scratch/log" | tail -1; echo "$what went to the cloud over its copy"; exit 1
                fi
                # With the player's id lost, and its copy, nothing tells whose the save is: the player is
                # asked to choose between it and the cloud's, and nothing goes up before they do.
                if [[ $together == copies && $file == infos/playerId.bin ]] && grep -q '^-:1: map: .*SaveConflict' "$scratch/log"; then
                    walked cases 1 case
                    continue
                fi
                grep -q '^-:[0-9]*: ' "$scratch/log" && ! grep -q '^-:[0-9]*: record ' "$scratch/log" &&
                    { grep '^-:' "$scratch/log"; echo "no game with $what"; exit 1; }
                lost=$(lostIn "$scratch/kept")
                gemsNow=$(grep '^GameData /currency/currencies/0/count ' <<<"$lost" | cut -d' ' -f3)
                [ -z "$gemsNow" ] || [ "$gemsNow" = null ] || [ "$gemsNow" -le "$gems" ] ||
                    { echo "$what: the purchase was paid twice, $gemsNow gems, not $gems"; exit 1; }
                [ -z "$lost" ] || told || { echo "$what: lost untold:"; echo "$lost"; exit 1; }
                [ -z "$lost" ] || found 'losses told' 1 'loss told'
                # A kept file found damaged is set aside, where someone can still look at it. A record's
                # file of another shape is found only when the record is read, which a launch may not do.
                # The journal of a game that quit holds no step: emptied, it is as it was.
                if { [ -n "$(copiesOf "$file")" ] && [ "$together" = alone ] || [[ $file == infos/*.bin ]]; } &&
                    ! { [ "$form" = shape ] && [[ $file == infos/* ]]; } && [ "$form" != gone ] &&
                    ! { [ "$file" = infos/__journal.bin ] && [ "$form" = emptied ]; }; then
                    find "$scratch/data" -path '*damaged*' -name "$(basename "$file").*" | grep -q . ||
                        { echo "$what: $file was not set aside"; exit 1; }
                fi
                walked cases 1 case
            done
        done
    done
    [ "$share" != 0 ] || echo "$cases damaged folders from $(wc -l <<<"$files") files"
}
# Killed at rest, the journal holding the purchase's step: the wallet and the purchase's count,
# their files damaged with their copies, come back from it; and the journal damaged loses nothing,
# for the files hold every step whole. Another player's journal is set aside, never played.
rm -rf "$scratch/data" && cp -r "$scratch/rest" "$scratch/data"
while read -r key pointer; do echo "$key $pointer $(value "$key" "$pointer")"; done <<<"$kept" >"$scratch/kept-rest"
! grep -q ' null$' "$scratch/kept-rest" || { grep ' null$' "$scratch/kept-rest"; exit 1; }
{ echo map; echo 'wait 3'; cut -d' ' -f1 "$scratch/kept-rest" | sort -u | sed 's/^/record /'; } >"$scratch/launch-rest"
restCase() {  # what
    drive <"$scratch/launch-rest" >"$scratch/out" 2>"$scratch/log" || true
    grep -q '^-:[0-9]*: ' "$scratch/log" && ! grep -q '^-:[0-9]*: record ' "$scratch/log" &&
        { grep '^-:' "$scratch/log"; echo "at rest, no game with $1"; exit 1; }
    lost=$(lostIn "$scratch/kept-rest")
    [ -z "$lost" ] || { echo "at rest, $1: not as the journal left it:"; echo "$lost"; exit 1; }
    ! told || { echo "at rest, $1: a loss was told"; cat "$scratch/data/lost-records.json" 2>/dev/null; exit 1; }
    walked 'cases at rest' 1 'case at rest'
}
for form in $forms; do
    case $form in folder | unreadable | shape) continue ;; esac
    rm -rf "$scratch/data" && cp -r "$scratch/rest" "$scratch/data"
    for file in infos/GameData.bin infos/GameData.bak infos/IAPPurchasedData.bin infos/IAPPurchasedData.bak; do
        damage "$form" "$file"
    done
    restCase "$form: the wallet and the purchases"
done
for form in $forms; do
    case $form in garbled | cut | emptied | theirs) ;; *) continue ;; esac
    rm -rf "$scratch/data" && cp -r "$scratch/rest" "$scratch/data"
    if [ "$form" = theirs ]; then
        cp "$scratch/theirs-rest/infos/__journal.bin" "$scratch/data/infos/__journal.bin"
    else
        damage "$form" infos/__journal.bin
    fi
    restCase "$form: infos/__journal.bin"
    if [ "$form" = garbled ] || [ "$form" = theirs ]; then
        find "$scratch/data" -path '*damaged*' -name '__journal.bin.*' | grep -q . ||
            { echo "at rest, $form: infos/__journal.bin was not set aside"; exit 1; }
    fi
done

walked files "$(wc -l <<<"$files")" file
walked forms "$(wc -w <<<"$forms")" form
inShares damageShare
