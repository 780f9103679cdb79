# The services on their own keep a spare copy of their database. Damaged, emptied or gone, it is
# set aside and the spare stands in, and the one who runs them is told; with no whole spare the
# damaged file stays for them to restore, and the services say they cannot serve.
. "$journeys/../../tools/scripts/serve-services.sh"
call() { curl --silent --fail --max-time 10 --noproxy '*' -H "X-Authorization: ${ticket:-}" --json "$2" "$url/Client/$1"; }
db=$scratch/services/services.db

serve
ticket=$(call LoginWithCustomID '{"CustomId": "a", "CreateAccount": true}' | grep -oP 'SessionTicket":"\K\w+')
call UpdateUserData '{"Data": {"Note": "kept"}}' >/dev/null
kill -KILL $server
serve  # the launch that makes the spare of all the last one wrote
kill -KILL $server
test -s "$scratch/services/spare/services.db"

for how in garble empty remove; do
    case $how in
    garble) yes $'\xfe{garbage' | head -c "$(stat --format %s "$db")" >"$db" || true ;;
    empty) : >"$db" ;;
    remove) rm "$db" ;;
    esac
    serve 2>"$scratch/told"
    call GetUserData '{}' | grep -q kept || { echo "after $how the note is lost"; exit 1; }
    grep -q 'its spare copy .* stands in' "$scratch/told"
    kill -KILL $server
done
ls "$scratch/services/damaged/services.db.1" "$scratch/services/damaged/services.db.2"

# Both damaged: nothing is moved, and the health check says so.
yes $'\xfe{garbage' | head -c "$(stat --format %s "$db")" >"$db" || true
yes $'\xfe{garbage' | head -c 8192 >"$scratch/services/spare/services.db"
cp "$db" "$scratch/ruined"
serve 2>"$scratch/told"
grep -q 'has no whole spare copy' "$scratch/told"
test "$(curl --silent --noproxy '*' -o /dev/null -w '%{http_code}' "$url/health")" = 503
cmp "$db" "$scratch/ruined"
