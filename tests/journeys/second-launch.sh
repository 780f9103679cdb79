# One game to a data folder: a second launch hands its link to the game that runs and leaves, and a
# link clicked in a browser reaches the game through the scheme that its desktop entry registers.
. "$journeys/../../tools/scripts/virtual-display.sh"
start_virtual_display
export XDG_DATA_HOME=$scratch/share XDG_CONFIG_HOME=$scratch/config XDG_STATE_HOME=$scratch/state
export ZIVODUV_LOGLEVEL=info

"$bin/zivoduv" >"$scratch/first" 2>&1 &
game=$!
timeout 20 xdotool search --sync --onlyvisible --pid $game >/dev/null
received() {
    for _ in $(seq 150); do grep -q "Received link $1" "$scratch/first" && return; sleep 0.2; done
    echo "The running game did not receive $1"; cat "$scratch/first"; exit 1
}

timeout 20 "$bin/zivoduv" --link "zivoduv://link/Community?from=terminal" >"$scratch/second" 2>&1
grep -q "already running on $XDG_DATA_HOME/zivoduv" "$scratch/second"
received "zivoduv://link/Community?from=terminal"
[ "$(xdotool search --onlyvisible --class zivoduv | wc -l)" = 1 ]

# The desktop entry as it is installed; xdg-open does what a browser does with the link.
mkdir -p "$XDG_DATA_HOME/applications"
cp "$journeys/../../tools/install/com.corvane.zivoduv.desktop" "$XDG_DATA_HOME/applications"
timeout 20 update-desktop-database "$XDG_DATA_HOME/applications"
[ "$(timeout 20 xdg-mime query default x-scheme-handler/zivoduv)" = com.corvane.zivoduv.desktop ]
PATH=$bin:$PATH timeout 20 xdg-open "zivoduv://link/Community?from=browser"
received "zivoduv://link/Community?from=browser"

# Started from the desktop's menu, with no link, it only comes to the front.
PATH=$bin:$PATH timeout 20 "$bin/zivoduv" --link >"$scratch/third" 2>&1
grep -q "already running" "$scratch/third"
# Asked to stop, it quits within a minute; one that does not says where its threads wait.
killOwn $game
for _ in $(seq 600); do isOwn $game || break; sleep 0.1; done
if isOwn $game; then
    echo "The game did not quit within a minute of being asked to; its threads wait in:"
    for task in /proc/$game/task/*; do echo "  $(cat "$task/comm" 2>/dev/null): $(cat "$task/wchan" 2>/dev/null)"; done
    tail -n 20 "$scratch/first"
    killOwn -KILL $game
    exit 1
fi
wait $game
