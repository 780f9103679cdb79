# The streak's screens arrive damaged: closing the retry closes the screen's state, and the map
# answers taps again; a good bundle later opens the screen.
play() { "$bin/zivoduv-drive" --data "$scratch/data" -; }

served=$scratch/data/services/storage/bundles
mkdir -p "$served"
sse=$(python3 -c 'import json, sys; print(json.load(open(sys.argv[1]))["SSE"]["hash"])' \
    "$bin"/../baked/storage/bundles/catalog.json)
echo torn >"$served/$sse.bundle"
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
