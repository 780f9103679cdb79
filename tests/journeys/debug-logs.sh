# A tester on a developer's device reads the game's log, keeps only its warnings and errors, finds
# a line by its text and reads it in full, then saves the log to a file of a name of their own in
# the data folder; a name that would lead out of the folder is refused.
ZIVODUV_DEBUG_DEVICE=on "$bin/zivoduv-drive" --data "$scratch/data" --window 1280x720 - <<'SCRIPT'
tutorials seen
map
debug
tap tabactionsPage
drag debugRateUsPrompt debugWinLevel
tap debugLogViewer
until DebugLogs
expect text [Services] Stored rows
tap logToggle
tap btnRefresh
expect text [Notification] Creating notifications channel
expect not text [Services] Stored rows
shot debug-logs-filtered.png
tap logToggle
tap searchInput
type LoginAPIs
expect text [LoginAPIs]
expect not text [Notification]
tap 640 250
until logDetails
expect text ----------------
shot debug-logs-line.png
tap btnCloseDetails
tap btnSave
until saveUI
tap fileNameInput
type ../escape
tap btnSaveLocally
expect text Problem saving file: a plain file name
shot debug-logs-refused.png
tap fileNameInput
erase
type crash
tap descriptionInput
type The map froze
tap btnSaveLocally
expect text Copied to clipboard
shot debug-logs-saved.png
SCRIPT
saved=$(ls "$scratch/data/Logs")
case $saved in "crash - "*" - "*".txt") ;; *) echo "the log was saved as '$saved'"; exit 1 ;; esac
head -1 "$scratch/data/Logs/$saved" | grep -qx 'The map froze' || { echo "the description does not head the file"; exit 1; }
grep -q '^Additional Info$' "$scratch/data/Logs/$saved" || { echo "the file has no context block"; exit 1; }
grep -q '^WorldMapTrailManager blocker -> IsOn: False$' "$scratch/data/Logs/$saved" ||
    { echo "the context block does not tell of the map's trail"; exit 1; }
grep -q '^WorldMapController sroll rect -> enabled: True$' "$scratch/data/Logs/$saved" ||
    { echo "the context block does not tell of the map's scroll"; exit 1; }
test ! -e "$scratch/escape"* || { echo "a file left the logs folder"; exit 1; }
