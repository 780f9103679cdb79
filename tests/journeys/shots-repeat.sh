# Two runs of one build take the same pictures, byte for byte: journeys that show a player's id, a
# stack trace with its addresses, and texts whose letters were laid out in the order that they
# first showed are each played twice, and no shot of one run differs from the other's.
scripts=$journeys/../../tools/scripts
picked=()
for name in account-title.journey battle-pass-end.journey clan-board.journey debug-logs.sh level-win.journey; do
    picked+=("$journeys/$name")
done
for run in one two; do
    mkdir "$scratch/$run"
    ZIVODUV_SHOTS=$scratch/$run "$scripts/journeys" "${picked[@]}" >"$scratch/$run.log" ||
        { cat "$scratch/$run.log"; exit 1; }
done
test -n "$(find "$scratch/one" -name '*.png')" || { echo "the journeys took no shots"; exit 1; }
"$scripts/compare-shots" "$scratch/one" "$scratch/two"
