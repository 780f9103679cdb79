# The store opened by a link over a state of the game at several moments of its own course: as it
# shows, in the middle of what it plays, just before and just after its own timed end, and after
# that end. Kept open well past that end and then closed as a player closes it (its own close, or
# the back key where that cannot be reached), the game stands where the same run with no store
# stands, and the map or the level takes a tap.
run() { "$bin/zivoduv-drive" --data "$scratch/run" - 2>/dev/null; }

walks=0
stuck=0
walk() {
    local name=$1 reach=$2 moments=$3 tap=$4 alone covered tapped
    rm -rf "$scratch/run"
    alone=$(run <<<"$reach"$'\nwait 14\nstate') || { echo "$name: could not be reached"; exit 1; }
    alone=$(tail -n 1 <<<"$alone")
    echo "$name ends at '$alone' with no store"
    for moment in $moments; do
        rm -rf "$scratch/run"
        covered=$(run <<<"$reach
wait $moment
deep link store
until Store 5
wait 6
close
until not Store 5
wait 6.4
state
$tap") && tapped=true || tapped=false
        covered=$(head -n 1 <<<"$covered")
        [ -n "$covered" ] || covered="the store would not close"
        walks=$((walks + 1))
        if [ "$covered" != "$alone" ] || ! $tapped; then
            echo "$name, store at ${moment}s: '$covered'$($tapped || echo ", taking no tap")," \
                "not '$alone' as with no store"
            stuck=$((stuck + 1))
        fi
    done
}

. "$journeys/../support/walked-states.sh"

echo "$walks moments walked, $stuck of them stuck"
[ "$stuck" = 0 ]
