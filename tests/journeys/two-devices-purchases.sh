# A phone and a tablet share one account. The phone keeps its own save at a conflict and buys gems
# while the tablet plays on without uploading; the tablet then keeps its own, furthest save, which
# lacks them. The phone's conflict names its purchase, and taking the tablet's save, the phone has
# the gems and the purchase's count on it, once, also after a relaunch.
. "$journeys/../support/two-devices.sh"

phoneWithAccount
on tablet <<END
$(tabletWins3)
expect not cloud GameData $level 4
END

on phone <<END
$(phoneKeepsItsOwnAndBuys)
END

# The tablet keeps its own save: the account loses the phone's gems for now.
on tablet >"$scratch/tablet.out" <<END
until SaveConflict 30
tap btnUseLocal
map
wait 151
expect cloud GameData $level 4
expect not cloud IAPPurchasedData /purchaseCount/gems_25 1
record GameData
END
kept=$(gemsOf <"$scratch/tablet.out")

on phone <<END
until SaveConflict 30
wait 1
expect text Bought on this device
shot account-conflict-purchase.png
tap btnUseServer
until not Initialization 30
map
wait 2
expect record GameData $level 4
$(holds $((kept + 25)) gems_25)
END
# Once: a relaunch grants nothing more.
on phone <<END
map
wait 2
expect record GameData $gems $((kept + 25))
expect record IAPPurchasedData /purchaseCount/gems_25 1
END
sayWalked
