# For journeys of a phone and a tablet on one account: sourced, with $bin, $journeys and $scratch
# set. `on DEVICE` plays the driver's lines from standard input on that device's own data, against
# the services; `phoneWithAccount` serves them and has the phone win two levels and make Robin's
# account, whose save the cloud then holds.
address=127.0.0.1:0
. "$journeys/../../tools/scripts/serve-services.sh"
. "$journeys/../support/accounts.sh"
# The devices' clocks are years behind the server's, so the other one has never "just" played.
on() { "$bin/zivoduv-drive" --data "$scratch/$1" --services "$url" --now 2020-01-06T12:00:00Z -; }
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
