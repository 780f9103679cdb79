# For journeys that kill the game at each file rename of a script: sourced, with $bin and $scratch
# set. `drive` runs the driver on $scratch/data, reading its script from standard input. Options
# in $driveOptions (a date, say) go to every launch.
driveOptions=${driveOptions:-}
drive() { "$bin/zivoduv-drive" --data "$scratch/data" $driveOptions -; }
# The value at a JSON pointer of a record, as the driver prints it.
value() { printf 'record %s\n' "$1" | drive 2>/dev/null | python3 -c '
import json, sys
try:
    value = json.load(sys.stdin)
    for step in sys.argv[1].strip("/").split("/"):
        value = value[step if isinstance(value, dict) else int(step)]
except (ValueError, KeyError, IndexError):
    value = None
print(json.dumps(value))' "$2"; }

# How many lines of an analytics log (the first) tell an event (the second).
heard() {
    cat "$scratch/data/analytics/$1".jsonl "$scratch/data/analytics/$1".old.jsonl 2>/dev/null |
        python3 -c 'import json, sys
print(sum(1 for line in sys.stdin if json.loads(line)["event"] == sys.argv[1]))' "$2"
}

# How many renames the script makes, played on a copy of the folder `fresh` (the second).
renamesOf() {
    local script=$1 fresh=$2
    rm -rf "$scratch/data" && cp -r "$fresh" "$scratch/data"
    strace -f -qq -e trace=rename -o "$scratch/renames" "$bin/zivoduv-drive" --data "$scratch/data" $driveOptions "$script" >/dev/null
    grep -c 'rename(' "$scratch/renames"
}
# Plays the script on a new copy of the folder `fresh` (the third), killed before its rename N.
killedAt() {
    local script=$1 n=$2 fresh=$3
    rm -rf "$scratch/data" && cp -r "$fresh" "$scratch/data"
    strace -f -qq -o /dev/null -e trace=rename -e inject=rename:signal=KILL:when=$n \
        "$bin/zivoduv-drive" --data "$scratch/data" $driveOptions "$script" >/dev/null 2>&1 || true
}

# Runs the script once per rename that it makes, killed before that rename, and checks each time.
# It starts each time from a copy of the folder `fresh`, or of the one given third; given a fourth,
# only the renames after those that script makes are walked.
killEach() {
    local script=$1 check=$2 fresh=${3:-$scratch/fresh} renames n from=0
    renames=$(renamesOf "$script" "$fresh")
    [ -z "${4:-}" ] || from=$(renamesOf "$4" "$fresh")
    test "$renames" -gt $((from + 3))
    for n in $(seq $((from + 1)) "$renames"); do
        killedAt "$script" "$n" "$fresh"
        printf 'map\n' | drive >/dev/null || { echo "no launch after the kill at rename $n"; exit 1; }
        "$check" >"$scratch/expect"
        drive <"$scratch/expect" >/dev/null || { echo "after the kill at rename $n:"; cat "$scratch/expect"; exit 1; }
    done
    test ! -e "$scratch/data/infos.damaged"
}
