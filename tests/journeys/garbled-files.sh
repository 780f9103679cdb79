# Each file of the data folder is cut short or garbled in turn: the game starts and keeps the rest.
# The preferences, the device's id and the ledger of purchases are set aside and mended from their
# copies, as the records are; the services' own database is set aside and mended from its spare.
drive() { "$bin/zivoduv-drive" --data "$1" -; }
# The last record's backup must hold the won level too, so the game is launched once more.
printf 'map\nplay W1R1 3\nautoplay\nmap\ntap btnGemStore\ntap gems_25/buyButton\ntap btnPay\nwait 2\nmap\nrestart\nmap\n' | drive "$scratch/sound"
test -e "$scratch/sound/billing/pending.json"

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
expect record GameData /currency/currencies/0/count 55
expect record IAPPurchasedData /purchaseCount/gems_25 1
SCRIPT
    case $file in
        ./device-id | ./preferences.json | ./billing/pending.json | ./services/services.db)
            test -e "$scratch/data/$(dirname "$file")/damaged/$(basename "$file").1" || { echo "$file was not set aside"; exit 1; }
            cmp "$scratch/sound/device-id" "$scratch/data/device-id" || { echo "the device's id changed"; exit 1; }
            ;;
    esac
done
