# The services on their own keep a spare copy of their database. Damaged, emptied or gone, it is
# set aside and the spare stands in, and the one who runs them is told what the spare lacked; with
# no whole spare the files stay for them to restore, and the services say they cannot serve and
# make no account meanwhile.
. "$journeys/../../tools/scripts/serve-services.sh"
call() { curl --silent --max-time 10 --noproxy '*' -H "X-Authorization: ${ticket:-}" --json "$2" "$url/Client/$1"; }
status() { curl --silent --noproxy '*' -o /dev/null -w '%{http_code}' --max-time 10 "$@"; }
db=$scratch/services/services.db
spare=$scratch/services/spare/services.db
garble() { yes $'\xfe{garbage' | head -c "$(stat --format %s "$1")" >"$1" || true; }
stop() { killOwn $server && wait $server; }

# Written within the first minute after the launch, and then a clean stop: the spare holds it all.
serve
ticket=$(call LoginWithCustomID '{"CustomId": "a", "CreateAccount": true}' | grep -oP 'SessionTicket":"\K\w+')
call UpdateUserData '{"Data": {"Note": "kept"}}' >/dev/null
stop
for how in garble empty remove; do
    case $how in
    garble) garble "$db" ;;
    empty) : >"$db" ;;
    remove) rm "$db" ;;
    esac
    serve 2>"$scratch/told"
    call GetUserData '{}' | grep -q kept || { echo "after $how the note is lost"; exit 1; }
    grep -q 'its spare copy .* stands in' "$scratch/told"
    grep -q 'The spare lacks no write that the services answered' "$scratch/told"
    stop
done
ls "$scratch/services/damaged/services.db.1" "$scratch/services/damaged/services.db.2"

# Killed within the minute: the restore names what the spare lacks.
serve
call UpdateUserData '{"Data": {"Note": "late"}}' >/dev/null
killOwn -KILL $server
wait $server || true
garble "$db"
serve 2>"$scratch/told"
grep -q 'Lost, as the spare lacks them: 1 write answered from .* (UpdateUserData 1)' "$scratch/told" ||
    { cat "$scratch/told"; exit 1; }
call GetUserData '{}' | grep -q kept
stop

# Both emptied: nothing is made over them, and the services answer 503 until their operator acts.
: >"$db"
: >"$spare"
serve 2>"$scratch/told"
grep -q 'is damaged, and so is its spare copy: nothing is made afresh' "$scratch/told"
test "$(status "$url/health")" = 503
test "$(status --json '{"CustomId": "b", "CreateAccount": true}' "$url/Client/LoginWithCustomID")" = 503
test "$(status "$url/services/index.php")" = 200  # the game still finds its services there
stop
test ! -s "$db"
test ! -s "$spare"

# Both deleted, where the folder has served before: told apart from a first start.
rm "$db" "$spare"
serve 2>"$scratch/told"
grep -q 'is missing, though this folder has served before' "$scratch/told"
test "$(status --json '{"CustomId": "b", "CreateAccount": true}' "$url/Client/LoginWithCustomID")" = 503
stop
test ! -e "$db"
# and so it is where the keys of its accounts were never made: the mark of its first start tells.
rm -r "$scratch/services"
serve
call LoginWithCustomID '{"CustomId": "a", "CreateAccount": true}' >/dev/null
stop
rm -f "$db" "$spare" "$scratch/services/account-keys.json"
serve 2>"$scratch/told"
grep -q 'is missing, though this folder has served before' "$scratch/told"
stop
test ! -e "$db"
# and where a folder stands in the mark's place, the mark is damaged, not absent.
rm -f "$db" "$spare" "$scratch/services/services.db.served"
mkdir "$scratch/services/services.db.served"
serve 2>"$scratch/told"
grep -q 'is missing, though this folder has served before' "$scratch/told"
stop
test ! -e "$db"
rmdir "$scratch/services/services.db.served"
mkdir -p "$scratch/services/spare"

# Both damaged: nothing is moved.
yes $'\xfe{garbage' | head -c 8192 >"$db" || true
yes $'\xfe{garbage' | head -c 8192 >"$spare" || true
cp "$db" "$scratch/ruined"
serve 2>"$scratch/told"
grep -q 'is damaged, and so is its spare copy' "$scratch/told"
test "$(status "$url/health")" = 503
stop
cmp "$db" "$scratch/ruined"

# A first start is no loss, and says nothing of one.
rm -r "$scratch/services"
serve 2>"$scratch/told"
test "$(status "$url/health")" = 200
if grep 'spare\|damaged\|missing' "$scratch/told"; then exit 1; fi
