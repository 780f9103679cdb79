# A developer asks the content check where something is: an event (its declaration in the code
# and the flow that handles it), a singleton, a seam by its name, every seam of a kind, a command
# of the driver and a step before the map, each on the line that names it.
where() { "$bin/zivoduv-check" --where "$1"; }
expect() {
    grep -qF "$2" <<<"$1" || { printf 'expected "%s" in:\n%s\n' "$2" "$1"; exit 1; }
}
# The line that a place points at holds the text.
pointsAt() {
    local place=${1%%: the *}
    local file=${place%:*} line=${place##*:}
    sed -n "${line}p" "$journeys/../../$file" | grep -qF "$2" ||
        { printf '%s does not point at %s\n' "$1" "$2"; exit 1; }
}

found=$(where OpenRace)
expect "$found" "src/game/events/race/RaceFlow.h:"
expect "$found" "content/events/race/Race.flow.xml:4: the flow of the event OpenRace"
found=$(where KVRManager)
expect "$found" "src/game/calendar/core/KVRManager.h:"
expect "$found" ": the singleton KVRManager"
expect "$(where Calendar)" "the AutoPopupStep Calendar"
expect "$(where Calendar)" "the GameModule Calendar"
pointsAt "$(where Calendar | grep AutoPopupStep)" '"Calendar"'
expect "$(where Lives)" "the GivenFact Lives"
[ "$(where LevelWonStep | wc -l)" -gt 1 ] || { echo "every won-level step"; exit 1; }
if where NothingAtAll 2>/dev/null; then echo "found what is not there"; exit 1; fi

# The driver's commands: those of a feature's own drive/ folder and those of the screen alone.
found=$(where 'expect grants')
expect "$found" "src/game/economy/drive/Grants.cpp:"
pointsAt "$found" '"expect grants"'
found=$(where restart)
expect "$found" "tools/drive/commands/"
pointsAt "$found" '"restart"'
[ "$(where Command | wc -l)" -gt 40 ] || { echo "every command of the driver"; exit 1; }

# The steps between the loading screen and the map, by their place and all of them.
found=$(where Narrative)
expect "$found" ": the PreGameStep Narrative"
pointsAt "$(grep PreGameStep <<<"$found")" "PreGamePlace::Narrative"
expect "$(where PreGameStep)" "the PreGameStep LoginReward"
expect "$(where PreGameStep)" "the PreGameStep MapTutorial"
