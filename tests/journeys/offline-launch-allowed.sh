# Once the live team allows play without a connection, a launch with none goes on to the map
# instead of waiting on the splash.
mkdir -p "$scratch/data/services"
echo '{"InternetCheck": {"killSwitch": true}}' >"$scratch/data/services/remote-config.json"
"$bin/zivoduv-drive" --data "$scratch/data" - <<'SCRIPT'
tutorials seen
map
network off
restart
expect not text Waiting for a connection
until WorldMap 20
expect not noInternetPopupParent
SCRIPT
