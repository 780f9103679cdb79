# The progress's files are put back as they stood before the last level won reached the cloud save
# (a device's backup, say, restored while the game is not running): the game asks which save to
# keep rather than upload the older one over the cloud's, and the cloud's brings the level back.
. "$journeys/../support/kill-each.sh"
level=/levelProgressData/levelProgressDetailsCollection/0/level
printf 'map\nplay W1R1 3\nautoplay\nmap\nwait 151\n' | drive >/dev/null 2>&1
rm -rf "$scratch/older" && mkdir "$scratch/older" && cp "$scratch/data/infos"/GameData.* "$scratch/older/"
drive >/dev/null 2>"$scratch/log" <<END || { grep '^-:' "$scratch/log"; echo "the level won did not reach the cloud"; exit 1; }
map
expect cloud GameData $level 4
play W1R1 4
autoplay
map
wait 151
expect cloud GameData $level 5
back
until QuitPopup 5
tap btnLeave
END
cp "$scratch/older"/GameData.* "$scratch/data/infos/"

drive >/dev/null 2>"$scratch/log" <<END || { grep '^-:' "$scratch/log"; echo "the older save was not asked about"; exit 1; }
tap playAsGuest
until SaveConflict 30
wait 1
shot older-own-save.png
expect record GameData $level 4
tap btnUseServer
map
expect record GameData $level 5
wait 151
expect cloud GameData $level 5
END
