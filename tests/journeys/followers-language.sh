# The map's follower count is written as the language chosen in the settings writes it, at once:
# "3.08K" in English is "3,08K" in German.
export ZIVODUV_DEBUG_DEVICE=on
"$bin/zivoduv-drive" --data "$scratch/data" - <<'SCRIPT'
tutorials seen
clans seen
map
play W1R1 6
autoplay
map
debug
until DebugPanel
tap tabcheatsPage
tap cheat70
type 3000
tap btnApply
back
map
expect record SubscribersData /subscriberCount 3081
expect text 3.08K
tap btnSettings
tap btnLanguage
until languagePanel
tap btnGerman
tap btnClose
until not languagePanel
tap btnClose
until not Settings
wait 1
shot followers-language.png
expect text 3,08K
expect not text 3.08K
SCRIPT
