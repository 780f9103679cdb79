# slow: some three hundred and fifty launches, each playing its way to a state of the game
# The states that the store's walk covers, at each of their moments (as they show, before and after
# each timer, in the middle of their course, after their end), in each of these ways at each
# moment: the game sent to the background and brought back at once and after 5 s, the network cut
# for 3 s, the device's clock put on 30 s and a day. The game stands where the same run with nothing
# in between stands (a level sent away stands in its pause menu), and the map or the level takes a
# tap.
declare -A interruptions=(
    ["a pause"]="skip 0"
    ["a pause of 5 s"]="skip 5"
    ["the network cut for 3 s"]="network off
wait 3
network on"
    ["the clock put on 30 s"]="clock 30"
    ["the clock put on a day"]="clock 86400"
)

. "$journeys/../support/interrupt-states.sh"
