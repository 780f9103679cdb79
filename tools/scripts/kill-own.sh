# Sourced by scripts that start processes of their own in the background. `killOwn [-SIGNAL] PID...`
# signals (TERM unless told) each process named that is still the script's own (started by it, by
# a subshell of it or by either's children), and no other. `isOwn PID` says whether one still runs
# as the script's own. One that has ended has freed its id, which any program on the machine may
# have been given since: a test's services or game running beside this one, in a busy run.
# tools/scripts/own-kills refuses any other kill of an id.
killOwn() {
    local signal=TERM pid
    case ${1:-} in -*) signal=${1#-} && shift ;; esac
    for pid in "$@"; do
        ! isOwn "$pid" || kill -s "$signal" "$pid" 2>/dev/null || true
    done
}
isOwn() {
    local pid=${1:-none} stat state parent
    [[ $pid =~ ^[0-9]+$ ]] || return 1
    while [ "$pid" -gt 1 ]; do
        stat=$(cat "/proc/$pid/stat" 2>/dev/null) || return 1
        # The fields after the program's name, which may hold spaces: its state, then its parent.
        # One that has ended and is not waited for yet is a zombie, and runs no more.
        read -r state parent _ <<<"${stat##*) }"
        [ "$pid" != "${1}" ] || [ "$state" != Z ] || return 1
        [ "$parent" != "$$" ] || return 0
        pid=$parent
    done
    return 1
}
