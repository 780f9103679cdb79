# On a development device the developer panel wins the level being played, and the level counts
# as won.
ZIVODUV_DEBUG_DEVICE=on "$bin/zivoduv-drive" --data "$scratch/data" - <<'SCRIPT'
tutorials seen
map
play W1R1 3
debug
until DebugPanel
tap tabactionsPage
shot debug-actions.png
tap debugWinLevel
until LevelWin 30
expect record GameData /levelProgressData/levelProgressDetailsCollection/0/level 4
SCRIPT
