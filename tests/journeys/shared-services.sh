# The services on their own: a launch downloads a published module from them, and what they have
# acknowledged is there after they are killed.
. "$journeys/../../tools/scripts/serve-services.sh"
call() { curl --silent --fail --max-time 10 --noproxy '*' -H "X-Authorization: ${ticket:-}" --json "$2" "$url/Client/$1"; }

module=$scratch/services/storage/configs/release/WorldData/W1R1/1.1
mkdir -p "$module"
cp "$bin/../content/level/Configs/WorldData/W1R1/config.json" "$module"
echo '{"WorldDataVersion": {"versionStr": "1.1"}}' >"$scratch/services/remote-config.json"
serve
"$bin/zivoduv-drive" --data "$scratch/phone" --services "$url" - <<<map
test -s "$scratch/phone/WorldData/config/infos/W1R1/1.1/config.bin"

ticket=$(call LoginWithCustomID '{"CustomId": "a", "CreateAccount": true}' | grep -oP 'SessionTicket":"\K\w+')
call UpdateUserData '{"Data": {"Note": "kept"}}'
killOwn -KILL $server
serve
call GetUserData '{}' | grep kept
