# In a real window: F11 goes to the full screen and Alt+Enter comes back, and each launch opens the
# window as the last one left it. A crash leaves a report, which the next launch names.
. "$journeys/../../tools/scripts/virtual-display.sh"
start_virtual_display
state=$scratch/data/window.json

launch() {
    "$bin/zivoduv" --data "$scratch/data" "$@" >"$scratch/output" 2>&1 &
    game=$!
    window=$(timeout 20 xdotool search --sync --onlyvisible --pid $game | head -1)
    sleep 1
}
press() {
    xdotool mousemove --window "$window" 10 10 key "$1"
    sleep 0.5
}
quit() {
    killOwn $game
    wait $game
}
expect() {
    tr -d ' \n' <"$state" | grep -q "$1" || { echo "Not $1 but: $(cat "$state")"; exit 1; }
}

launch --window 900x600
press F11
quit
expect '"width":900,"height":600,"fullscreen":true'
launch
press alt+Return
quit
expect '"width":900,"height":600,"fullscreen":false'

launch
killOwn -SEGV $game
wait $game || true
grep -q 'crashed; the report is in' "$scratch/output" || { cat "$scratch/output"; exit 1; }
launch
quit
report=$(ls "$scratch"/data/crash-*.txt)
grep -q "its report is in $report" "$scratch/output" || { cat "$scratch/output"; exit 1; }
grep -q 'Backtrace:' "$report"
