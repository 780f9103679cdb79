# A launch with no connection, which the live team allows, skips the round of the services' answers
# that a launch waits on. Trophies that an earlier version counted and kept to tell wait with it:
# not told offline, nor when the network is back, but as the player opens the house with the
# network back. Told once: the next launch tells nothing more. The house itself is read only at a
# later launch, and the clan screen stays open meanwhile.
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
wait 3
back
until QuitPopup 5
tap btnLeave
SCRIPT
# The file that an earlier version kept them in, with no key or owner of its own, as the update
# leaves it once the player has quit.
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
# Logged out still, the house's look fails: its notice leaves the screen open on the house that
# could not be read, the tabs go on answering, their failures too, and the screen closes by the
# back key.
expect errorPopup
tap btnErrorOk
wait 1
expect Clans
expect not errorPopup
expect myClanUnread
expect not member0
shot clan-offline-launch-kept.png
tap tabSearch
wait 3
expect errorPopup
back
wait 1
expect Clans
expect not errorPopup
tap tabBoard
wait 3
tap tabQuests
wait 3
expect Clans
expect not errorPopup
tap tabMyClan
wait 3
expect errorPopup
tap btnErrorOk
wait 1
expect myClanUnread
back
wait 1
expect not Clans
restart
map
wait 3
expect events events trophy_sourced 1 trophy_count 40
tap btnClans
until Clans 10
wait 2
expect not errorPopup
expect not myClanUnread
expect member0
SCRIPT
