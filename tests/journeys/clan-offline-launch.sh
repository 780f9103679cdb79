# A launch with no connection, which the live team allows, skips the round of the services' answers
# that a launch waits on. Trophies that an earlier version counted and kept to tell wait with it:
# not told offline, nor when the network is back, but as the player opens the house with the
# network back. Told once: the next launch tells nothing more.
mkdir -p "$scratch/data/services"
echo '{"InternetCheck": {"killSwitch": true}}' >"$scratch/data/services/remote-config.json"
"$bin/zivoduv-drive" --data "$scratch/data" - <<'SCRIPT'
tutorials seen
map
play W1R1 8 upgraded
autoplay
map
tap btnClans
until Clans 10
wait 2
expect member0
map
SCRIPT
# The file that an earlier version kept them in, with no key or owner of its own.
printf 'enciphered 40\n' | "$bin/zivoduv-drive" --data "$scratch/other" - 2>/dev/null \
    >"$scratch/data/infos/TrophiesToTell.bin"
"$bin/zivoduv-drive" --data "$scratch/data" - <<'SCRIPT'
network off
restart
map
wait 3
expect record TrophiesToTell / 40
expect events events trophy_sourced 0 trophy_count 40
network on
wait 5
expect events events trophy_sourced 0 trophy_count 40
tap btnClans
until Clans 10
wait 3
shot clan-offline-launch.png
expect events events trophy_sourced 1 trophy_count 40
expect events cloud trophy_sourced 1 a_custom_attrib_1 "clan"
expect record TrophiesToTell / 0
restart
map
wait 3
expect events events trophy_sourced 1 trophy_count 40
SCRIPT
