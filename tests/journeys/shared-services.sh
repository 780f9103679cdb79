# The services on their own: a launch downloads a published module from them, and what they have
# acknowledged is there after they are killed.
serve() {
    : >"$scratch/log"
    "$bin/zivoduv-services" --listen 127.0.0.1:0 --data "$scratch/services" >"$scratch/log" &
    server=$!
    for _ in $(seq 100); do url=$(grep -o 'http://.*' "$scratch/log") && return; kill -0 $server; sleep 0.1; done
    exit 1
}
call() { curl --silent --fail --max-time 10 --noproxy '*' -H "X-Authorization: ${ticket:-}" --json "$2" "$url/Client/$1"; }
trap 'kill $server' EXIT

module=$scratch/services/storage/configs/release/WorldData/W1R1/1.1
mkdir -p "$module"
cp "$bin/../content/level/Configs/WorldData/W1R1/config.json" "$module"
echo '{"WorldDataVersion": {"versionStr": "1.1"}}' >"$scratch/services/remote-config.json"
serve
"$bin/zivoduv-drive" --data "$scratch/phone" --services "$url" - <<<map
test -s "$scratch/phone/WorldData/config/infos/W1R1/1.1/config.bin"

ticket=$(call LoginWithCustomID '{"CustomId": "a", "CreateAccount": true}' | grep -oP 'SessionTicket":"\K\w+')
call UpdateUserData '{"Data": {"Note": "kept"}}'
kill -KILL $server
serve
call GetUserData '{}' | grep kept
