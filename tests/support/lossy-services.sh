# For journeys that lose answers between the game and the services: sourced, with $bin and $scratch
# set. The services are served as `serve` does; `lose NAME:MODE...` starts a proxy in front of them
# that loses what its rules say (as `lost-answers.py proxy` reads them) and sets $lossy to its address.
# The services and every proxy are stopped when the journey ends.
. "$journeys/../../tools/scripts/serve-services.sh"
serve
proxies=()
lose() {
    # Emptied before the proxy starts, so that the address read is never an earlier proxy's.
    : >"$scratch/proxy"
    python3 "$journeys/../support/lost-answers.py" proxy "$url" "$@" >"$scratch/proxy" &
    proxies+=($!)
    for _ in $(seq 100); do lossy=$(grep -ao 'http://.*' "$scratch/proxy") && return; sleep 0.1; done
    exit 1
}
trap 'killOwn $server "${proxies[@]}"' EXIT
