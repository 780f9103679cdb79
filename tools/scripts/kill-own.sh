# Sourced by scripts that start processes of their own in the background. `killOwn [-SIGNAL] PID...`
# signals (TERM unless told) each process named that is still a child of this shell, and no other.
# A child that has ended has freed its id, which any program on the machine may have been given
# since: a test's services or game running beside this one, in a busy run.
killOwn() {
    local signal=TERM pid stat parent
    case ${1:-} in -*) signal=${1#-} && shift ;; esac
    for pid in "$@"; do
        stat=$(cat "/proc/$pid/stat" 2>/dev/null) || continue
        # The fields after the program's name, which may hold spaces: its state, then its parent.
        read -r _ parent _ <<<"${stat##*) }"
        [ "$parent" != "$BASHPID" ] || kill -s "$signal" "$pid" 2>/dev/null || true
    done
}
