# Records that a launch does not read, such as the list of granted purchases and the counters of
# customers' waiting and of lost levels, are mended as the game starts all the same. With both of
# their copies damaged, the player is told of each, and a purchase that the store delivers again
# then is not paid twice. The files are damaged while the game is not running, after the player
# quit it.
. "$journeys/../support/kill-each.sh"
quit='map\nwait 1\nback\nuntil QuitPopup 5\ntap btnLeave\n'
printf "map\nplay W1R1 3\nautoplay\nmap\ntap btnGemStore\ntap gems_25/buyButton\ntap btnPay\nwait 2\n$quit" |
    drive >/dev/null 2>&1
infos=$scratch/data/infos
keys='IAPGrantedTransactions DDA_WAIT_TIME LEVEL_LOSE_COUNTER'
garble() { yes $'\xfe{garbage' | head -c 300 >"$1" || true; }

# A file damaged and its copy whole: mended at the launch, before anything reads it.
for key in $keys; do garble "$infos/$key.bin"; done
printf "wait 1\n$quit" | drive >/dev/null 2>&1
for key in $keys; do
    cmp "$infos/$key.bin" "$infos/$key.bak" || { echo "$key was not mended"; exit 1; }
    test -e "$scratch/data/infos.damaged/$key.bin.1"
done

# Both copies damaged, and the purchase granted last still waiting with the store, as if the game
# had been killed after granting it and before telling the store.
gems=$(value GameData /currency/currencies/0/count)
granted=$(value IAPGrantedTransactions /0)
printf '[{"transactionId": %s, "productId": "gems_25", "payload": "", "receipt": ""}]' "$granted" \
    >"$scratch/data/billing/pending.json"
for key in $keys; do garble "$infos/$key.bin" && garble "$infos/$key.bak"; done
drive >/dev/null 2>"$scratch/log" <<'END'
wait 3
tap playAsGuest
until txtMessage 30
expect text Could not be brought back
expect text the purchases already granted
expect text how long your customers wait
expect text how often each level was lost
wait 1
shot unread-records.png
tap btnOk
wait 5
restart
wait 3
tap playAsGuest
until txtMessage 60
expect text may have reached you already
wait 2
shot unread-records-purchase.png
tap btnOk
map
restart
wait 3
tap playAsGuest
map
expect not txtMessage
END
test "$(value GameData /currency/currencies/0/count)" = "$gems" || { echo "the purchase was paid twice"; exit 1; }
test "$(cat "$scratch/data/billing/pending.json")" = "[]" || { echo "the store was not told"; exit 1; }
