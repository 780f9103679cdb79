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
# Nor does the consent's form hold it: with none answered, the launch goes on without it, as it
# cannot be asked for offline.
mkdir -p "$scratch/unanswered/services"
cp "$scratch/data/services/remote-config.json" "$scratch/unanswered/services/"
"$bin/zivoduv-drive" --data "$scratch/unanswered" - <<'SCRIPT'
until AgeGate 20
network off
restart
until AgeGate 20
tap btnConfirm
until btnSkip 30
expect not btnAccept
expect record Settings /personalisedAdsStatus false
SCRIPT
