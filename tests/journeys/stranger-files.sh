# Far into the game, with a purchase that the store delivers again at each launch, every file that
# the data folder holds is deleted in turn, alone and then with its copies (the device's id with
# its three), and each record's file is replaced by a copy of another record's file, by a link to
# it, and by the same record of another player's save. Each time the game starts, the cloud keeps
# what it had, the purchase is not paid twice, and every record is as it was or the player is told
# of its loss: a record that the store lists is never taken as new, nor is another's file as its.
# slow: some nine hundred launches from two saves far into the game.
forms='gone copied linked theirs'
. "$journeys/../support/damage-each.sh"
sayWalked
