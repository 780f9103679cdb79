# A welcome gift of several rewards: the popup shows its first, the accept button pays all of them,
# reports the first and closes the popup, even when the last is a kind that nothing credits.
storage=$scratch/data/services/storage/configs/release/Rewards
mkdir -p "$storage/Rewards/1.1" "$storage/RewardGroups/1.1"
sed 's/"rewards": \[/&\n    {"id": "avatar_chef", "RewardType": 10, "InteralSystemID": "chef", "Quantity": 1},/' \
    "$bin/../content/economy/Configs/Rewards/Rewards/config.json" >"$storage/Rewards/1.1/config.json"
sed 's/"rewardGroups": \[/&\n    {"id": "clan_gift", "rewards": ["coins_200", "gems_2", "avatar_chef"]},/' \
    "$bin/../content/economy/Configs/Rewards/RewardGroups/config.json" \
    >"$storage/RewardGroups/1.1/config.json"
cat >"$scratch/data/services/remote-config.json" <<'JSON'
{"RewardsVersion": {"versionStr": "1.1"}, "ClanLiveOpsData": {"RewardId": "clan_gift"}}
JSON
"$bin/zivoduv-drive" --data "$scratch/data" - <<'SCRIPT'
tutorials seen
battle pass seen
map
play W1R1 8 upgraded
autoplay
map PiggyBank
tap btnClose
until ClanInvitation 40
tap btnJoin
until ClanNarration 10
wait 1
tap 960 540
until ClanNarrationTwo 10
wait 1
tap 960 540
until ClanHudTutorial 10
wait 1
follow 1
until Clans 10
until btnAccept 20
wait 1
expect text 200
shot clan-join-gift.png
expect record GameData /currency/currencies/0/count 30
tap btnAccept
wait 2
expect Clans
expect not btnAccept
expect record GameData /currency/currencies/0/count 32
expect record Clans /IsFirstTimeRewardGiven true
expect events cloud coin_sourced 1 a_custom_attrib_2 "clan_entry"
expect events cloud coin_sourced 1 m_custom_metric_1 200
expect events cloud gems_sourced 0 a_custom_attrib_2 "clan_entry"
SCRIPT
