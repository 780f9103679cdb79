# The event's art fails to arrive: its download popup says so and offers a retry, offline too;
# once the art can come, the retry brings it, and the intro, the hub and the map follow.
play() { "$bin/zivoduv-drive" --data "$scratch/data" -; }

catalog=$bin/../baked/storage/bundles/catalog.json
hash=$(grep -A3 '"merge-event-1-main"' "$catalog" | grep '"hash"' | cut -d'"' -f4)
served=$scratch/data/services/storage/bundles
mkdir -p "$served"
echo torn >"$served/$hash.bundle"
play <<'SCRIPT'
tutorials seen
map
play W1R1 11
autoplay
map MergeIconLesson
follow
merge seen
until withoutInternet 10
wait 1
shot merge-download-failed.png
network off
tap btnRetry
until withoutInternet 10
SCRIPT

rm "$served/$hash.bundle"
play <<'SCRIPT'
map
network off
tap btnMergeEvent
expect text No Internet
network on
wait 1
tap btnMergeEvent
until btnGoTo 20
expect record MergeEventData /events/0/isIntroShowed false
tap btnGoTo
until btnGotIt 20
tap btnGotIt
until btnScrapbook
tap MergeHub/btnClose
until WorldMap 20
expect btnMergeEvent
expect record MergeEventData /events/0/isIntroShowed true
SCRIPT
