# The developer panel opens only where it may: not on the game's own release deployment for an
# ordinary player, and on a development device. Its cheats pay once, a jump moves the account to
# another restaurant with the features it opens already seen, and a reset starts one feature
# afresh and keeps the rest.
play() { "$bin/zivoduv-drive" --data "$scratch/data" -; }
developer() { ZIVODUV_DEBUG_DEVICE=on "$bin/zivoduv-drive" --data "$scratch/data" -; }

play <<'SCRIPT'
tutorials seen
map
debug
expect not DebugPanel
SCRIPT

developer <<'SCRIPT'
map
expect record GameData /currency/currencies/1/count 50
expect record GameData /currency/currencies/0/count 30
debug
until DebugPanel
shot debug-values.png
tap tabcheatsPage
tap cheat10
type 500
tap cheat20
type 50
shot debug-cheats.png
tap btnApply
expect text Applied: Coins, Gems
expect events game-analytics resource 2 amount 0
expect events game-analytics resource 0 amount 500
expect record GameData /currency/currencies/1/count 550
expect record GameData /currency/currencies/0/count 80
tap cheat10
type 5x
tap cheat120
type many
tap cheat130
type lots
tap btnApply
expect text Nothing to apply: no box holds a change
expect text 5x
expect not text many
expect not text lots
expect record GameData /currency/currencies/1/count 550
tap tabactionsPage
drag debugRateUsPrompt debugWinLevel
tap debugFlowOverlay
expect overlayCard
shot debug-actions.png
restart
map
expect record GameData /currency/currencies/1/count 550
expect record GameData /currency/currencies/0/count 80
debug
until DebugPanel
tap tabjumpPage
tap btnRestaurantNext
expect text W1R2
shot debug-jump.png
tap setButton
restart
map
expect record GameData /progress/currentRestaurant 2
expect record GameData /progress/lastUnlockedRestaurant 2
expect record GameData /levelProgressData/levelProgressDetailsCollection/0/completedAllLevels true
expect record Room_1 /isFTUECompleted true
expect record StrekEventData /playedUnlockSequence true
debug
until DebugPanel
tap tabresetPage
shot debug-reset.png
tap debugPlayerRoom
expect not DebugPanel
expect record Room_1 /isFTUECompleted false
expect record Room_1 /iconUnlockAnimationComplete false
expect record StrekEventData /playedUnlockSequence true
restart
map
expect record StrekEventData /playedUnlockSequence true
expect record GameData /progress/currentRestaurant 2
expect record GameData /currency/currencies/0/count 80
SCRIPT

# The values page: the analytics switch writes its preference, the skin changes at once, the
# language with Apply, and a screen open as it changes speaks the new one.
developer <<'SCRIPT'
map
tap btnPlay
expect text Level 1
debug
until DebugPanel
tap fpsToggle
tap btnLanguageNext
tap btnSkinNext
expect text Spanish
expect record PlayerProfile /avatarData/SelectedSkin "Gala"
tap analyticsToggle
tap btnApply
expect text Applied: Language Spanish
expect text Lleno
tap btnClose
until not DebugPanel
expect text Nivel 1
tap btnClose
until not PreLevel
expect text FPS
shot debug-frame-rate.png
SCRIPT
grep -q '"IsAnalyticsEnabled": 0' "$scratch/data/preferences.json"
