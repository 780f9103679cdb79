# The store opened by a link over a state of the game at several moments of its own course: as it
# shows, in the middle of what it plays, just before and just after its own timed end, and after
# that end. Kept open well past that end and then closed as a player closes it (its own close, or
# the back key where that cannot be reached), the game stands where the same run with no store
# stands, and the map or the level takes a tap.
. "$journeys/../support/kept-roads.sh"

# One run, in a folder of its own; its result is a line in $scratch/results.
cover() {
    local name=$1 alone=$2 moment=$3 leg=$4 tap=$5 ended tapped
    playLeg "the store would not close" "$leg
wait $moment
deep link store
until Store 5
wait 6
close
until not Store 5
wait 6.4
state
$tap"
    if [ "$ended" != "$alone" ] || ! $tapped; then
        echo "STUCK $name, store at ${moment}s: '$ended'$($tapped || echo ", taking no tap")," \
            "not '$alone' as with no store" >>"$scratch/results"
    else
        echo "ok" >>"$scratch/results"
    fi
}

walk() {
    local name=$1 reach=$2 moments=$3 tap=$4
    keep "$name" "$reach"
    echo "$name ends at '$alone' with no store"
    for moment in $moments; do
        aside cover "$name" "$alone" "$moment" "$leg" "$tap"
    done
}

. "$journeys/../support/walked-states.sh"
endWalk "moments walked"
