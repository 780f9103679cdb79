# The game is killed before each file rename while a timed upgrade is bought and comes by drone.
# Relaunched on the same data, the plates are a level up exactly once, with their delivery over,
# or still on their way and brought by the time they take; never a level up twice, nor on their
# way at the new level.
# slow: some dozens of launches of the game.
. "$journeys/../support/kill-each.sh"
printf 'tutorials seen\nmap\n' | "$bin/zivoduv-drive" --data "$scratch/fresh" - >/dev/null

printf 'map\ntap btnUpgrade\nuntil UpgradeMart\ntap cardPlt\ntap buyButton\nwait 20\nmap\nskip 60\nuntil Delivery\nuntil btnCollect\ntap btnCollect\nmap\n' >"$scratch/deliver"
checkDelivery() {
    local plates=/details/upgradeItemsCollection/3
    local level state
    level=$(value UpgradeSystemW1R1 $plates/currentUpgrade)
    state=$(value UpgradeSystemW1R1 $plates/currentState)
    local expect="expect record UpgradeSystemW1R1 $plates"
    printf 'map\nskip 60\nmap\n'
    case "$level $state" in
        # On its way: once its time is over, it is a level up, once.
        "0 2" | "1 1") printf '%s/currentUpgrade 1\n%s/currentState 1\n' "$expect" "$expect" ;;
        # Never bought: it stays as it was, waiting to be bought.
        "0 1" | "0 4") printf '%s/currentUpgrade 0\n%s/currentState %s\n' "$expect" "$expect" "$state" ;;
        *) echo "the plates are at level $level in state $state" ;;
    esac
}
killEach "$scratch/deliver" checkDelivery
sayWalked
