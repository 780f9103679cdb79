# A developer switches on the log console from the log viewer and the flow overlay from the
# developer panel: the overlay follows the states as screens open and close, and one of its events
# closes the top one; the console shows the newest lines of the log, finds a line and saves what
# it shows to a file.
ZIVODUV_DEBUG_DEVICE=on "$bin/zivoduv-drive" --data "$scratch/data" --window 1280x720 - <<'SCRIPT'
tutorials seen
map
debug
tap tabactionsPage
drag debugRateUsPrompt debugWinLevel
tap debugLogViewer
until DebugLogs
tap btnConsole
tap btnClose
until not DebugLogs
tap debugFlowOverlay
tap btnClose
until not DebugPanel
wait 1
expect overlayCard
expect text WorldMap
expect view
shot debug-overlay-console.png
tap btnSettings
until Settings
expect text Settings
tap searchField
type settings
tap btnSearch
expect btnReset
shot debug-overlay-settings.png
tap btnSaveConsole
tap Pop
until not Settings
tap btnReset
expect btnPause
SCRIPT
grep -qi 'settings' "$scratch/data/OnscreenLogs.txt" || { echo "the console's file holds no found line"; exit 1; }
