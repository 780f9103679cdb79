# A developer asks the content check where something is: an event (its declaration in the code
# and the flow that handles it), a singleton, a seam by its name, and every seam of a kind.
where() { "$bin/zivoduv-check" --where "$1"; }
expect() {
    grep -qF "$2" <<<"$1" || { printf 'expected "%s" in:\n%s\n' "$2" "$1"; exit 1; }
}

found=$(where OpenRace)
expect "$found" "src/game/events/race/RaceFlow.h:"
expect "$found" "content/events/race/Race.flow.xml:4: the flow of the event OpenRace"
found=$(where KVRManager)
expect "$found" "src/game/calendar/core/KVRManager.h:"
expect "$found" ": the singleton KVRManager"
expect "$(where Calendar)" "the AutoPopupStep Calendar"
expect "$(where Calendar)" "the GameModule Calendar"
expect "$(where Lives)" "the GivenFact Lives"
[ "$(where LevelWonStep | wc -l)" -gt 1 ] || { echo "every won-level step"; exit 1; }
if where NothingAtAll 2>/dev/null; then echo "found what is not there"; exit 1; fi
