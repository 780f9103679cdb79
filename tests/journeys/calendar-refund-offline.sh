# A missed day bought back for gems, whose restaurant is not on the device yet: the network goes
# while it downloads and the player leaves the game. The next launch, offline, which the live team
# allows, gives the gems back before the map, shows them on the HUD and tells of them once, as the
# network comes back.
mkdir -p "$scratch/data/services"
echo '{"InternetCheck": {"killSwitch": true}}' >"$scratch/data/services/remote-config.json"
"$bin/zivoduv-drive" --seed 23 --data "$scratch/data" - <<'SCRIPT'
tutorials seen
clans seen
map
play W2R1 1
until Gameplay 30
autoplay
map
tap btnKvr
until Calendar
wait 1
skip 86400
map
tap btnKvr
until Calendar
tap DayView1
wait 0.5
expect record GameData /currency/currencies/0/count 30
tap btnPlay
until Download 5
expect record GameData /currency/currencies/0/count 10
expect record KVRData /refundGems 20
network off
restart
map
expect record KVRData /refundGems 0
expect record GameData /currency/currencies/0/count 30
expect gemsPill
expect text 30
shot calendar-refund-offline.png
network on
wait 10
expect events cloud gems_sourced 1 a_custom_attrib_1 "kvr_no_internet"
expect events cloud gems_sourced 1 m_custom_metric_1 20
restart
map
wait 10
expect events cloud gems_sourced 1 a_custom_attrib_1 "kvr_no_internet"
expect record GameData /currency/currencies/0/count 30
SCRIPT
