# On a development device the developer panel sets the merge event's next level, adds tokens that
# run along the open hub's track, and lets the event run out two minutes after the game comes back.
developer() { ZIVODUV_DEBUG_DEVICE=on "$bin/zivoduv-drive" --data "$scratch/data" -; }

developer <<'SCRIPT'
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
debug
until DebugPanel
tap tabcheatsPage
tap cheat180
type 3
tap cheat181
type 25
tap btnApply
expect record MergeEventData /events/0/nextLevel 3
expect record MergeEventData /events/0/token 25
tap btnClose
until not DebugPanel
wait 3
expect text Level 3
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
