# slow: some three hundred launches, each playing its way to a state of the game
# The states that the store's walk covers, interrupted otherwise, as they show and in the middle of
# their course: another screen that opens over anything, two of them opened in either order, the
# back key once and twice, the game sent to the background and brought back at once and after 5 s,
# the network cut for 3 s, the device's clock put on 30 s and a day. Each cover is closed as a
# player closes it. The game stands where the same run with nothing in between stands (after the
# back key, wherever the key led), and the map or the level takes a tap (after the back key, the
# way to the map is open).
run() { "$bin/zivoduv-drive" --data "$1" - 2>/dev/null; }

declare -A interruptions=(
    ["the coins popup"]="raise NotEnoughCoins
until NotEnoughCoins 5
wait 3
close
until not NotEnoughCoins 5"
    ["the store, then the coins popup"]="deep link store
until Store 5
raise NotEnoughCoins
until NotEnoughCoins 5
wait 3
close
until not NotEnoughCoins 5
close
until not Store 5"
    ["the coins popup, then the store"]="raise NotEnoughCoins
until NotEnoughCoins 5
deep link store
until Store 5
wait 3
close
until not Store 5
close
until not NotEnoughCoins 5"
    ["the back key"]="back"
    ["the back key twice"]="back
wait 0.3
back"
    ["a pause"]="skip 0"
    ["a pause of 5 s"]="skip 5"
    ["the network cut for 3 s"]="network off
wait 3
network on"
    ["the clock put on 30 s"]="clock 30"
    ["the clock put on a day"]="clock 86400"
)

# One run, in a folder of its own; its result is a line in $scratch/results.
interrupt() {
    local name=$1 alone=$2 moment=$3 way=$4 reach=$5 tap=$6 folder ended tapped
    folder=$(mktemp -d "$scratch/run.XXXX")
    # After the back key the player may stand elsewhere, from where the map must be had.
    [[ $way != "the back key"* ]] || tap=map
    ended=$(run "$folder" <<<"$reach
wait $moment
${interruptions[$way]}
wait 14
state
$tap") && tapped=true || tapped=false
    rm -rf "$folder"
    ended=$(head -n 1 <<<"$ended")
    [ -n "$ended" ] || ended="the interruption would not end"
    # The back key may close the state, as it would with nothing else on the way.
    if { [ "$ended" != "$alone" ] && [[ $way != "the back key"* ]]; } || ! $tapped; then
        echo "STUCK $name, $way at ${moment}s: '$ended'$($tapped || echo ", taking no tap")," \
            "not '$alone'" >>"$scratch/results"
    else
        echo "ok" >>"$scratch/results"
    fi
}

jobs=0
walk() {
    local name=$1 reach=$2 tap=$4 alone moments
    read -ra moments <<<"$3"
    alone=$(run "$scratch/alone" <<<"$reach"$'\nwait 14\nstate') ||
        { echo "$name: could not be reached"; exit 1; }
    rm -rf "$scratch/alone"
    alone=$(tail -n 1 <<<"$alone")
    echo "$name ends at '$alone' with nothing in between"
    # As it shows, and in the middle of its course.
    for moment in "${moments[0]}" "${moments[${#moments[@]} / 2]}"; do
        for way in "${!interruptions[@]}"; do
            interrupt "$name" "$alone" "$moment" "$way" "$reach" "$tap" &
            if ((++jobs % 3 == 0)); then wait; fi
        done
    done
}

. "$journeys/../support/walked-states.sh"
wait

sed -n 's/^STUCK //p' "$scratch/results"
walks=$(wc -l <"$scratch/results")
stuck=$(grep -c '^STUCK' "$scratch/results" || true)
echo "$walks interruptions walked over ${#interruptions[@]} ways, $stuck of them stuck"
[ "$stuck" = 0 ]
