# With no display the game says so plainly and stops, having touched nothing.
if output=$(env -u DISPLAY -u WAYLAND_DISPLAY "$bin/zivoduv" --data "$scratch/data" 2>&1); then
    echo "The game started with no display"
    exit 1
fi
grep -q 'There is no display to show the game on' <<<"$output" || { echo "$output"; exit 1; }
[ ! -e "$scratch/data" ] || { echo "The game wrote to its data folder"; exit 1; }
