# Interrupts each walked state at each of its moments in each of the ways of `interruptions` (a
# name for each, the lines that interrupt), each in a game of its own. A journey defines
# `interruptions` and sources this file.
. "$journeys/../support/kept-roads.sh"

# One run, in a folder of its own; its result is a line in $scratch/results.
interrupt() {
    local name=$1 alone=$2 moment=$3 way=$4 leg=$5 tap=$6 ended tapped
    # After the back key the player may stand elsewhere, from where the map must be had; a level
    # sent to the background opens its pause menu, from which too.
    [[ $way != "the back key"* ]] || tap=map
    [[ $way != "a pause"* || $alone != Gameplay* ]] || tap=map
    playLeg "the interruption would not end" "$leg
wait $moment
${interruptions[$way]}
wait 14
state
$tap"
    # The back key may close the state, as it would with nothing else on the way.
    local like=$alone
    [[ $way != "a pause"* || $alone != Gameplay* || $ended != "$alone > Pause" ]] || like=$ended
    if { [ "$ended" != "$like" ] && [[ $way != "the back key"* ]]; } || ! $tapped; then
        echo "STUCK $name, $way at ${moment}s: '$ended'$($tapped || echo ", taking no tap")," \
            "not '$alone'" >>"$scratch/results"
    else
        echo "ok" >>"$scratch/results"
    fi
}

# Ways in a fixed order, so that a run's results read the same on every run.
mapfile -t ways < <(printf '%s\n' "${!interruptions[@]}" | sort)
walk() {
    local name=$1 reach=$2 tap=$4 moments
    read -ra moments <<<"$3"
    keep "$name" "$reach"
    echo "$name ends at '$alone' with nothing in between"
    # Every moment that the walk names: as it shows, before and after each timer, in the middle
    # of its course and after its end.
    for moment in "${moments[@]}"; do
        for way in "${ways[@]}"; do
            aside interrupt "$name" "$alone" "$moment" "$way" "$leg" "$tap"
        done
    done
}

. "$journeys/../support/walked-states.sh"
endWalk "interruptions walked, each of ${#interruptions[@]} ways at each moment"
