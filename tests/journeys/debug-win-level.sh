# On a development device the developer panel wins the level being played, in a kitchen and on
# the merge board, and the level counts as won; on the merge event's hub it sets the next level,
# adds tokens and lets the event run out.
developer() { ZIVODUV_DEBUG_DEVICE=on "$bin/zivoduv-drive" --data "$scratch/$1" -; }

developer kitchen <<'SCRIPT'
tutorials seen
map
play W1R1 3
debug
until DebugPanel
tap tabactionsPage
shot debug-win-level-actions.png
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
# Back on the hub the panel sets the next level, adds tokens that run along the hub's track, and
# lets the event run out two minutes after the game comes back.
tap btnHome
until btnPlay 5
wait 3
debug
until DebugPanel
tap tabcheatsPage
tap cheat180
type 5
tap cheat181
type 25
tap btnApply
expect record MergeEventData /events/0/nextLevel 5
expect record MergeEventData /events/0/token 25
tap btnClose
until not DebugPanel
wait 3
expect text Level 5
expect record MergeEventData /events/0/milestones/1/status 1
expect events cloud merge_ms_unlock 1 a_custom_attrib_2 "2"
debug
until DebugPanel
tap tabactionsPage
tap debugExpireMergeEvent
restart
map
expect btnMergeEvent
skip 130
wait 1
expect not btnMergeEvent
SCRIPT
