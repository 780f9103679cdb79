# Back from the server with a community reward that has no id: the reward's state closes once as it
# opens, nothing is claimed, and the map goes on taking taps.
mkdir -p "$scratch/data/services"
echo '{"CommunityRemoteConfig": {"rewardID": ""}}' >"$scratch/data/services/remote-config.json"
"$bin/zivoduv-drive" --data "$scratch/data" - <<'SCRIPT'
tutorials seen
map
play W1R1 7 upgraded
autoplay
map
link https://zivoduv.example/link/Community?from=server
tap btnSettings
until Settings 5
tap btnClose
wait 3
state
tap btnSettings
until Settings 5
tap btnClose
expect record CommunityPopup /isRewardClaimed false
SCRIPT
