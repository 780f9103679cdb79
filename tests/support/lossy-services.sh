# For journeys that lose answers between the game and the services: sourced, with $bin and $scratch
# set. The services are served as `serve` does; `lose NAME:MODE...` starts a proxy in front of them
# that loses what its rules say (as `lost-answers.py proxy` reads them) and sets $lossy to its address.
# The services and every proxy are stopped when the journey ends. `$scratch/proxy` is what the last
# proxy printed; `answersLost` counts, for the line that ends a sweep (walked.sh), the answers that
# the proxies lost, the requests and the ways.
. "$journeys/../../tools/scripts/serve-services.sh"
. "$journeys/../support/walked.sh"
serve
proxies=()
lose() {
    # Each proxy prints to a file of its own, so that the address read is never an earlier proxy's.
    local printed=$scratch/proxy.${#proxies[@]}
    python3 "$journeys/../support/lost-answers.py" proxy "$url" "$@" >"$printed" &
    proxies+=($!)
    ln -sfn "$printed" "$scratch/proxy"
    for _ in $(seq 100); do lossy=$(grep -ao 'http://.*' "$printed") && return; sleep 0.1; done
    exit 1
}
# Each rule that a proxy took prints "NAME: MODE under ID"; one that lets the answer pass loses none.
answersLost() {
    local taken
    taken=$(cat "$scratch"/proxy.* | sed -n 's/^\([^ ]*\): \([a-z]*\) under .*/\1 \2/p' | grep -v ' pass$' || true)
    walked 'answers lost' "$(grep -c . <<<"$taken")" 'answer lost'
    walked requests "$(cut -d' ' -f1 <<<"$taken" | sed 's/~.*//' | sort -u | grep -c .)" request
    walked 'ways of losing one' "$(cut -d' ' -f2 <<<"$taken" | sort -u | grep -c .)" 'way of losing one'
}
trap 'killOwn $server "${proxies[@]}"' EXIT
