# Every record's file is torn between two launches, and the player notices nothing.
. "$journeys/../support/walked.sh"
play() { printf 'map\nrecord PlayerProfile\nexpect record GameData /hasShownIntroVideo true\n' | "$bin/zivoduv-drive" --data "$scratch/data" -; }

before=$(play)
torn=("$scratch"/data/infos/*.bin)
truncate --size 10 "${torn[@]}"
test "$(play)" = "$before"
test -e "$scratch/data/infos.damaged/GameData.bin.1"
walked 'files torn' ${#torn[@]} 'file torn'
sayWalked
