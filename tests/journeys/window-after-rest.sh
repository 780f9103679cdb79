# In a real window: after the map has stood still for six seconds, long enough for the pages that
# a popup draws to be let go, a tap opens the store, and later the settings, and every picture sent
# to the window from the tap on is the one that a redraw of its frame gives, the popup's first
# steps and all; so is each picture of the settings standing still.
. "$journeys/../../tools/scripts/virtual-display.sh"
start_virtual_display
SDL_AUDIODRIVER=dummy "$bin/zivoduv-drive" --data "$scratch/data" --in-window --window 1280x720 - <<'SCRIPT'
tutorials seen
map
rest 6
watch window
tap btnStore
until Store
wait 1
expect window as redrawn
back
until not Store
rest 6
watch window
tap btnSettings
until Settings
wait 1
rest 1
expect window as redrawn
SCRIPT
