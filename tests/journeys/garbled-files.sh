# Each file of the data folder is cut short or garbled in turn: the game starts and keeps the rest.
drive() { "$bin/zivoduv-drive" --data "$1" -; }
# The last record's backup must hold the won level too, so the game is launched once more.
printf 'map\nplay W1R1 3\nautoplay\nmap\nrestart\nmap\n' | drive "$scratch/sound"

turn=0
for file in $(cd "$scratch/sound" && find . -type f ! -name '*.bak' ! -name '*.jsonl' | sort); do
    rm -rf "$scratch/data"
    cp -r "$scratch/sound" "$scratch/data"
    size=$(stat --format %s "$scratch/data/$file")
    if ((turn++ % 2)); then
        truncate --size $((size / 2)) "$scratch/data/$file"
    else
        yes $'\xfe{garbage' | head -c "$size" >"$scratch/data/$file" || true
    fi
    drive "$scratch/data" <<'SCRIPT' || { echo "after damaging $file"; exit 1; }
map
expect record GameData /levelProgressData/levelProgressDetailsCollection/0/level 4
SCRIPT
done
