# For journeys of a phone and a tablet on one account: sourced, with $bin, $journeys and $scratch
# set. `on DEVICE` plays the driver's lines from standard input on that device's own data, against
# the services; `phoneWithAccount` serves them and has the phone win two levels and make Robin's
# account, whose save the cloud then holds. The devices, their launches and the purchases are
# counted for the line that ends the journey (walked.sh).
address=127.0.0.1:0
. "$journeys/../../tools/scripts/serve-services.sh"
. "$journeys/../support/accounts.sh"
. "$journeys/../support/walked.sh"
# The devices' clocks are years behind the server's, so the other one has never "just" played.
on() {
    walkedOne devices "$1" device
    walked launches 1 launch
    "$bin/zivoduv-drive" --data "$scratch/$1" --services "$url" --now 2020-01-06T12:00:00Z -
}
level=/levelProgressData/levelProgressDetailsCollection/0/level
openAccount=$'tutorials seen\nmap\ntap btnSettings\ntap btnLoginWithId'
win() { printf 'tutorials seen\nmap\nplay W1R1 %s\nautoplay\nmap\n' "$1"; }
phoneWithAccount() {
    serve
    on phone <<END
$(win 2)
$openAccount
$(register)
map
expect cloud GameData $level 3
END
}
# Robin logs in on a device that has not had the account yet; `buy SKU` buys a pack of gems.
login=$'tap btnLoginWithCorvane\ntap clickToLoginButton\ntap emailInputField\ntype robin@example.org\ntap btnSubmit\ntap btnMailbox\ntap passwordInputField\ntype long enough\ntap btnUnlock\ntap btnUseCode\ntap btnSubmit\nuntil LoadingScreen\nmap'
buy() {
    walked purchases 1 purchase
    printf 'tap btnGemStore\nwait 1\ntap %s/buyButton\ntap btnPay\nuntil btnOk\ntap btnOk\nback\n' "$1"
}
gems=/currency/currencies/0/count
# The gems of the save that the driver's `record GameData` printed last.
gemsOf() { grep -a '^{"lastModifiedTime' | tail -1 | python3 -c 'import json, sys; print(json.load(sys.stdin)["currency"]["currencies"][0]["count"])'; }
# What a device holds and then uploads: `holds GEMS SKU...`, each pack bought once, and the gems.
holds() {
    local total=$1 sku
    shift
    for sku; do printf 'expect record IAPPurchasedData /purchaseCount/%s 1\n' "$sku"; done
    printf 'expect record GameData %s %s\nwait 151\n' "$gems" "$total"
    for sku; do printf 'expect cloud IAPPurchasedData /purchaseCount/%s 1\n' "$sku"; done
    printf 'expect cloud GameData %s %s\n' "$gems" "$total"
}
# Robin's account opened on the tablet, which wins level 3 on the save it takes from the cloud.
# The phone meets the conflict, keeps its own save and buys 25 gems, and the cloud hears of it.
phoneKeepsItsOwnAndBuys() {
    printf 'until SaveConflict 30\ntap btnUseLocal\nmap\n%s\n' "$(buy gems_25)"
    printf 'expect record IAPPurchasedData /purchaseCount/gems_25 1\nwait 151\n'
    printf 'expect cloud IAPPurchasedData /purchaseCount/gems_25 1\n'
}
tabletWins3() { printf '%s\n%s\nexpect record GameData %s 3\n%s\n' "$openAccount" "$login" "$level" "$(win 3)"; }
