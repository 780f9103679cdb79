# The live team publishes a community reward that the catalogue does not have: the remote value is
# refused as it arrives, and the player who comes back by the server's link is paid the reward that
# the game shipped with, once, rather than marked as paid with nothing given.
mkdir -p "$scratch/data/services"
echo '{"CommunityRemoteConfig": {"rewardID": "no_such_reward"}}' >"$scratch/data/services/remote-config.json"
play() { "$bin/zivoduv-drive" --data "$scratch/data" -; }
play >/dev/null <<'SCRIPT'
tutorials seen
map
play W1R1 7 upgraded
autoplay
map
restart
map Community
wait 1
tap btnJoin
wait 1.5
tap btnClose
until not Community 5
map
expect record GameData /currency/currencies/0/count 80
SCRIPT
play <<'SCRIPT'
map
link https://zivoduv.example/link/Community?from=server
tap btnSettings
until Settings 5
tap btnClose
until Rewards 10
tap btnCollect
wait 2
map
expect record GameData /currency/currencies/0/count 100
expect record CommunityPopup /isRewardClaimed true
expect record RemainingRewards / []
SCRIPT
