# A new look on the golden track is the player's at once: collected, it opens its own screen instead
# of the reward popup, is told to analytics, and can be put on at once.
ZIVODUV_DEBUG_DEVICE=on "$bin/zivoduv-drive" --data "$scratch/data" - <<'SCRIPT'
tutorials seen
map
play W1R1 6
autoplay
map
tap btnBattlePass
until Narrative 10
tap btnSkip
until BattlePassScreenTutorial 10
follow
wait 1
tap btnPaid0
until GoldenTicket
wait 1
tap btnBuyTicket
tap btnPay
until GoldenTicketThanks 10
wait 1.5
tap btnOk
until BattlePass 10
tap btnClose
map
debug
until DebugPanel
tap tabcheatsPage
tap cheat120
type 3000
tap btnApply
tap btnClose
map
tap btnBattlePass
until BattlePass 10
wait 5
until Narrative 10
tap btnSkip
until BattlePass 10
wait 3
tap btnPaid3
until AvatarReward 10
expect not Rewards
wait 2
shot battle-pass-look.png
expect record PlayerProfile /avatarData/availableSkins ["Gala"]
expect events cloud get_avatar 1
tap equipButton
wait 2
expect record PlayerProfile /avatarData/SelectedSkin "Gala"
SCRIPT
