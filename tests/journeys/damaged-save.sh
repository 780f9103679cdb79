# Every record's file is torn between two launches, and the player notices nothing.
play() { printf 'map\nrecord PlayerProfile\nexpect record GameData /hasShownIntroVideo true\n' | "$bin/zivoduv-drive" --data "$scratch/data" -; }

before=$(play)
truncate --size 10 "$scratch"/data/infos/*.bin
test "$(play)" = "$before"
test -e "$scratch/data/infos.damaged/GameData.bin.1"
