# slow: some three hundred and fifty launches, each playing its way to a state of the game
# The states that the store's walk covers, interrupted otherwise at each of their moments (as they
# show, before and after each timer, in the middle of their course, after their end), in each of
# these ways at each moment: another screen that opens over anything, two of them opened in either
# order, the back key once and twice. Each cover is closed as a player closes it. The game stands
# where the same run with nothing in between stands (after the back key, wherever the key led), and
# the map or the level takes a tap (after the back key, the way to the map is open). The game sent
# away, the network cut and the clock moved are walked beside this, by states-sent-away.sh.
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
)

. "$journeys/../support/interrupt-states.sh"
