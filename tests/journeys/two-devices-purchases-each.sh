# A phone and a tablet share one account, and each buys gems while the other's save is the cloud's:
# the tablet 140 offline from the phone, the phone 25 after keeping its own save at a conflict. The
# tablet then keeps the phone's save, which lacks its purchase, and the phone later keeps its own,
# which lacks the tablet's. Whichever save is kept, each conflict names the purchase paid on that
# device, and no paid purchase is lost from the device that paid it, nor granted twice.
. "$journeys/../support/two-devices.sh"

phoneWithAccount
on tablet <<END
$(tabletWins3)
$(buy gems_140)
expect record IAPPurchasedData /purchaseCount/gems_140 1
END

on phone >"$scratch/phone.out" <<END
$(phoneKeepsItsOwnAndBuys)
record GameData
END
phoneGems=$(gemsOf <"$scratch/phone.out")

# The tablet keeps the phone's save: its own gems are granted on it again, once.
on tablet <<END
until SaveConflict 30
wait 1
expect text Bought on this device
shot two-devices-tablet-conflict.png
tap btnUseServer
until not Initialization 30
map
wait 2
expect record GameData $level 3
$(holds $((phoneGems + 140)) gems_25 gems_140)
END

# The other way: the phone, whose save the account no longer holds, keeps its own, which lacks the
# tablet's gems. Its conflict names its own purchase, which the kept save holds once.
on phone <<END
until SaveConflict 30
wait 1
expect text Bought on this device
shot two-devices-phone-conflict.png
tap btnUseLocal
map
wait 2
expect record IAPPurchasedData /purchaseCount/gems_25 1
expect record GameData $gems $phoneGems
wait 151
expect not cloud IAPPurchasedData /purchaseCount/gems_140 1
END
# The tablet's conflict names its purchase again; keeping its own save, which holds both, it puts
# its gems back on the account, once.
on tablet <<END
until SaveConflict 30
wait 1
expect text Bought on this device
tap btnUseLocal
map
wait 2
$(holds $((phoneGems + 140)) gems_25 gems_140)
END
on tablet <<END
map
wait 2
expect record GameData $gems $((phoneGems + 140))
END
sayWalked
