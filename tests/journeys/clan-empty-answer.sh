# The services answer the house's first look, as its unlock opens the clan screen, with nothing: the
# notice leaves the screen open on the house that could not be read, and a return to its tab reads
# it, welcome gift and all.
. "$journeys/../support/lossy-services.sh"
lose GetClanInfo:empty
"$bin/zivoduv-drive" --data "$scratch/data" --services "$lossy" - <<'SCRIPT'
tutorials seen
map
play W1R1 8 upgraded
autoplay
map Clans
until errorPopup 10
shot clan-empty-answer.png
tap btnErrorOk
wait 1
expect Clans
expect not errorPopup
expect myClanUnread
tap tabSearch
wait 3
tap tabMyClan
wait 3
expect not errorPopup
expect not myClanUnread
expect member0
expect joinPopup
SCRIPT
