# Every request that changes the services, also before any session (an account's register and
# codes, a social login, a new player), loses its answer in each way a network can (dropped, held
# past the device's limit, the services killed after their work, the device killed after the
# answer), and is sent again under its id: it counts once and is answered as the first time. The
# services held up for 6 seconds still serve a request that reached them meanwhile. Then the game
# itself meets each loss of every request that the player starts and is told of: the screen never
# tells a request that the services did as failed, after the loss or after a relaunch.
# slow: about a minute of services started anew for each lost answer
. "$journeys/../support/walked.sh"
walkedTally=$walkedTally python3 "$journeys/../support/lost-answers.py" "$bin" "$scratch"
walkedTally=$walkedTally python3 "$journeys/../support/lost-answers.py" screens "$bin" "$scratch/screens"
sayWalked
