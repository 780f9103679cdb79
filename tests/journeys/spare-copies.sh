# The device's id and the services' database have a spare copy in a folder apart. Damaged or
# emptied, with the id's own copy too, they come back from it: the same account, still in its clan.
# With every copy gone, the player is told once, in words, that the device has a new account and
# that logging in is the way back.
. "$journeys/../support/kill-each.sh"
printf 'tutorials seen\nmap\nplay W1R1 8 upgraded\nautoplay\nmap\n' | drive >/dev/null
printf 'map\ntap btnClans\nuntil Clans 10\nwait 2\ntap tabSearch\nwait 1\ntap btnCreate\nuntil ClanCreate 10\nwait 1\ntap nameBox\ntype Mighty Whisks\ntap btnCreate\nuntil not ClanCreate 10\nwait 2\n' | drive >/dev/null
printf 'map\n' | drive >/dev/null  # the launch that makes the spare of all the last one wrote
rm -rf "$scratch/sound" && cp -r "$scratch/data" "$scratch/sound"

# The id of the account that the last launch played, as the title screen shows it.
shown() { grep -o '"ID: [0-9A-F]*"' "$scratch/seen"; }
printf 'wait 3\ntree\n' | drive >"$scratch/seen" 2>/dev/null
account=$(shown)
test -n "$account"

empty() { : >"$scratch/data/$1"; }
gone() { rm "$scratch/data/$1"; }
garble() { yes $'\xfe{garbage' | head -c "$(stat --format %s "$scratch/data/$1")" >"$scratch/data/$1" || true; }

while read -r how files; do
    rm -rf "$scratch/data" && cp -r "$scratch/sound" "$scratch/data"
    for file in $files; do $how "$file"; done
    drive >"$scratch/seen" 2>/dev/null <<'END' || { echo "after: $how $files"; exit 1; }
wait 3
expect not text A new account
map
tap btnClans
until Clans 10
wait 3
expect text Mighty Whisks
restart
wait 3
tree
END
    [ "$(shown)" = "$account" ] || { echo "after $how $files the account is $(shown), not $account"; exit 1; }
done <<'CASES'
empty device-id device-id.bak
garble device-id device-id.bak
empty services/services.db
garble services/services.db
garble spare/services.db spare/device-id
CASES
test -e "$scratch/data/spare/damaged/device-id.1"

# With every copy gone, emptied or deleted, a new account, and the player told so once.
lost() {
    local sentence=$1 how=${how:-empty}
    shift
    rm -rf "$scratch/data" && cp -r "$scratch/sound" "$scratch/data"
    for file in "$@"; do $how "$file"; done
    drive >"$scratch/seen" 2>/dev/null <<END || { echo "after $how $*"; exit 1; }
until txtMessage 10
expect text A new account
expect text $sentence
expect text tap Save progress and log in the same way to go back to your account.
wait 1
shot spare-copies-$how-$(basename "$1").png
tap btnOk
map
restart
wait 3
tree
expect not text A new account
END
}
lost 'could no longer read the key to your account' \
    device-id device-id.bak spare/device-id spare/device-id.bak
[ "$(shown)" != "$account" ] || { echo "a lost id kept its account"; exit 1; }
how=gone lost 'could no longer read the key to your account' \
    device-id device-id.bak spare/device-id spare/device-id.bak
lost 'What this device kept of your account and clan was damaged' \
    services/services.db spare/services.db
printf 'map\ntap btnClans\nuntil Clans 10\nwait 3\nexpect not text Mighty Whisks\n' | drive >/dev/null
