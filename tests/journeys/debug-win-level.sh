# On a development device the developer panel wins the level being played, in a kitchen and on
# the merge board, and the level counts as won.
developer() { ZIVODUV_DEBUG_DEVICE=on "$bin/zivoduv-drive" --data "$scratch/$1" -; }

developer kitchen <<'SCRIPT'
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

developer merge <<'SCRIPT'
tutorials seen
map
play W1R1 11
autoplay
map MergeIconLesson
follow
merge seen
until MergeEvent
until btnGotIt 10
tap btnGotIt
until btnPlay
# A level past the board's lesson, whose dimmer would take the panel's taps too.
merge level 2
tap btnPlay
until customer0 20
debug
until DebugPanel
tap tabactionsPage
tap debugWinMergeLevel
until btnHome 10
wait 1
expect not DebugPanel
expect record MergeEventData /events/0/nextLevel 3
SCRIPT
