# A launch that began offline, which the live team allows, reads no clan in that session: the
# house's look fails with the network back, and its notice leaves the clan screen open, on the
# house that could not be read. The tabs go on answering, their failures too, and the screen
# closes by its own button or the back key.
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
network off
restart
map
wait 3
network on
wait 3
tap btnClans
until Clans 10
wait 3
expect errorPopup
tap btnErrorOk
wait 1
expect Clans
expect not errorPopup
expect myClanUnread
expect not member0
shot clan-offline-start.png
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
shot clan-offline-start-quests.png
expect Clans
expect not errorPopup
tap tabMyClan
wait 3
expect errorPopup
tap btnErrorOk
wait 1
expect Clans
expect myClanUnread
back
wait 1
expect not Clans
map
SCRIPT
