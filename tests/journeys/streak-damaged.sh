# The streak's screens arrive damaged: closing the retry closes the screen's state, and the map
# answers taps again; a good bundle later opens the screen.
play() { "$bin/zivoduv-drive" --data "$scratch/data" -; }

. "$journeys/../support/torn-bundle.sh"
tearBundle SSE
play <<'SCRIPT'
tutorials seen
map
play W1R1 8 upgraded
autoplay
map retryView
tap btnClose
until not StreakEvent 5
map
expect not StreakEvent
tap btnStreak
until retryView 5
tap btnClose
until not StreakEvent 5
SCRIPT

rm -r "$served"
play <<'SCRIPT'
map
tap btnStreak
until StreakEvent 5
until btnClose 20
SCRIPT
