# Sourced by the scripts that need a real window: `start_virtual_display [WxH]` starts Xvfb on a
# free display, exports DISPLAY, and stops it when the script exits.
. "$(dirname "${BASH_SOURCE[0]}")/kill-own.sh"
start_virtual_display() {
    local number
    number=$(mktemp)
    Xvfb -displayfd 3 -screen 0 "${1:-1280x720}x24" -nolisten tcp 3>"$number" >/dev/null 2>&1 &
    virtual_display=$!
    trap 'killOwn $virtual_display' EXIT
    for _ in $(seq 100); do [ -s "$number" ] && break; sleep 0.1; done
    export DISPLAY=:$(cat "$number")
    rm -f "$number"
    # A desktop has a session bus of its own; this display has none, and the window's toolkit would
    # start one by forking the game while its threads read ahead, a fork that the sanitizers'
    # allocator can leave hanging. So the game is told that there is no bus to reach.
    export DBUS_SESSION_BUS_ADDRESS=${DBUS_SESSION_BUS_ADDRESS:-unix:path=/nonexistent/session-bus}
    for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done
}
