# For journeys that run the services on their own: sourced, with $bin and $scratch set. `serve`
# starts them on $scratch/services, at ${address:-127.0.0.1:0}, making the same ids each run, with
# their clock held at ${now:-} if it is set, and sets $url and $server; they are stopped when the
# journey ends, and waited for.
. "$(dirname "${BASH_SOURCE[0]}")/kill-own.sh"
serve() {
    : >"$scratch/log"
    "$bin/zivoduv-services" --listen "${address:-127.0.0.1:0}" --data "$scratch/services" --seed 1 ${now:+--now "$now"} >"$scratch/log" &
    server=$!
    for _ in $(seq 100); do url=$(grep -o 'http://.*' "$scratch/log") && return; isOwn $server || exit 1; sleep 0.1; done
    exit 1
}
# Waited for, so that the journey's folder is removed only once they have stopped writing to it.
trap 'killOwn $server; wait $server 2>/dev/null' EXIT
