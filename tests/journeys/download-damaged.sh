# A bundle that arrives damaged, or is damaged on the device, is never taken for complete.
play() { "$bin/zivoduv-drive" --data "$scratch/data" -; }

served=$scratch/data/services/storage/bundles
mkdir -p "$served"
cp "$bin"/../baked/storage/bundles/*.bundle "$served"
truncate --size -1 "$served"/*.bundle
play <<'SCRIPT'
tutorials seen
map
play W1R2 1
expect retryView
tap btnClose
map
expect W1R2/btnDownload
expect not btnPlay
SCRIPT

rm -r "$served"
play <<<$'map\nexpect btnPlay'

truncate --size -1 "$scratch"/data/bundles/*.bundle
play <<'SCRIPT'
map
expect events events asset_download_status 3 download_status "Success"
play W1R2 1
expect Gameplay
SCRIPT

# The next world's map: closing the retry leaves the player where they were, and the arrow asks again.
mkdir "$served"
for bundle in "$bin"/../baked/storage/bundles/*.bundle; do echo torn >"$served/${bundle##*/}"; done
play <<'SCRIPT'
map
play W1R2 20 upgraded
autoplay
map
expect W1R2
expect events cloud addressable_download_fail_event 1 a_custom_attrib_1 "W2"
tap btnNextWorld
until retryView
SCRIPT
