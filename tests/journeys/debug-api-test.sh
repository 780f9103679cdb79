# A developer calls one of the backend's APIs by hand from the developer panel, with fields of
# their own, and reads its answer; until an API is picked it cannot run.
ZIVODUV_DEBUG_DEVICE=on "$bin/zivoduv-drive" --data "$scratch/data" --window 1280x720 - <<'SCRIPT'
tutorials seen
map
debug
tap tabactionsPage
drag debugRateUsPrompt debugWinLevel
tap debugAPITest
until DebugApiTest
expect text Pick an API
tap UpdateCustomInfoApi
expect shouldReplace
tap keyInfo
type note it
tap btnAddField
expect noteit
tap btnAddField
tap btnRemoveField
expect not noteit
tap GetPlayerInfoApi
expect not noteit
tap btnExecute
wait 2
expect text Success: True
expect text "TenantId": "zivoduv"
shot debug-api-answer.png
SCRIPT
