# Far into the game, with a purchase that the store delivers again at each launch, every file that
# the data folder holds is damaged in turn, alone and then with its copies, in each of six forms:
# garbled, cut short, emptied, a folder in its place, unreadable, and of the wrong shape. Each time
# the game starts, the cloud keeps what it had, the purchase is not paid twice, and every record
# is as it was or the player is told of its loss; a kept file found so is set aside.
# slow: some thirteen hundred launches from a save far into the game.
forms='garbled cut emptied folder unreadable shape'
. "$journeys/../support/damage-each.sh"
sayWalked
