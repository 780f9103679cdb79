# For journeys that kill the game at each file rename of a script: sourced, with $bin and $scratch
# set. `drive` runs the driver on $scratch/data, reading its script from standard input. Options
# in $driveOptions (a date, say) go to every launch.
#
# A script is played once, with a copy of the data folder taken before each of its renames, as a
# kill there would leave it (the driver preloads tests/support/SnapshotRenames.cpp); the kills are
# then those copies, each launched in turn, so a sweep costs one play and the launches it checks.
# What a sweep walks is counted as it goes (walked.sh), for the line that ends it.
. "$journeys/../support/walked.sh"
driveOptions=${driveOptions:-}
# Any launch makes the records that the launch after a kill printed stale, in a pipe's subshell too.
drive() { rm -f "$scratch/records-after-kill"; "$bin/zivoduv-drive" --data "$scratch/data" $driveOptions -; }
# The records named, "KEY JSON" a line, as the next launch would load them from $scratch/data:
# read by the game's own store, with no launch, and the folder left as it is.
stored() { "$bin/zivoduv-drive" --data "$scratch/data" --records "$@" 2>/dev/null; }
# The records that the launch after a kill found, "KEY JSON" a line, while `value` may read them.
recordsAfterKill=
# The value at a JSON pointer of a record, as the driver prints it.
value() {
    { if [ -n "$recordsAfterKill" ] && [ -e "$recordsAfterKill" ]; then cat "$recordsAfterKill"; else stored "$1"; fi; } |
        python3 -c '
import json, sys
value = None
for line in sys.stdin:
    key, _, text = line.rstrip("\n").partition(" ")
    if key != sys.argv[1]:
        continue
    try:
        value = json.loads(text)
        for step in sys.argv[2].strip("/").split("/"):
            if step:
                value = value[step if isinstance(value, dict) else int(step)]
    except (ValueError, KeyError, IndexError, TypeError):
        value = None
print(json.dumps(value))' "$1" "$2"
}

# Each record named, as a line of JSON, or an empty line where there is none.
recordLines() {
    stored "$@" | awk '
        BEGIN { for (i = 1; i < ARGC; ++i) wanted[i] = ARGV[i]; count = ARGC - 1; ARGC = 1 }
        { at = index($0, " "); key = at ? substr($0, 1, at - 1) : $0
          if (!(key in found)) found[key] = at ? substr($0, at + 1) : "" }
        END { for (i = 1; i <= count; ++i) print ((wanted[i] in found) ? found[wanted[i]] : "") }' "$@"
}

# How many lines of an analytics log (the first) tell an event (the second).
heard() {
    cat "$scratch/data/analytics/$1".jsonl "$scratch/data/analytics/$1".old.jsonl 2>/dev/null |
        python3 -c 'import json, sys
print(sum(1 for line in sys.stdin if json.loads(line)["event"] == sys.argv[1]))' "$2"
}

# The folder that holds the copies of the script (the first) played on a copy of the folder
# `fresh` (the second): "N" as a kill before rename N leaves the data folder, "end" as the whole
# play leaves it, and "renames", a line "N TARGET" for each. Played once for the same script,
# folder and options.
killsOf() {
    local script=$1 fresh=$2 key kills status=0
    key=$({ cat "$script"; echo "$driveOptions ${ZIVODUV_LOGLEVEL:-}"; (cd "$fresh" && find . -type f | sort | xargs -r sha1sum); } | sha1sum | cut -c1-16)
    kills=$scratch/kills/$key
    if [ ! -e "$kills/end" ]; then
        rm -rf "$kills" "$scratch/data" && mkdir -p "$kills" && cp -r "$fresh" "$scratch/data"
        # The sanitizers' runtime asks to come first; here the copier does, harmlessly.
        ASAN_OPTIONS=${ASAN_OPTIONS:-}:verify_asan_link_order=0 LD_PRELOAD="$bin/libzivoduv-snapshots.so" \
            ZIVODUV_SNAPSHOT_DATA="$scratch/data" ZIVODUV_SNAPSHOTS="$kills" \
            "$bin/zivoduv-drive" --data "$scratch/data" $driveOptions "$script" >/dev/null \
            2>"$kills/log" || status=$?
        echo "$status" >"$kills/status"
        touch "$kills/renames"
        mv "$scratch/data" "$kills/end"
    fi
    echo "$kills"
}
# How many renames the script makes, played on a copy of the folder `fresh` (the second).
renamesOf() {
    local kills
    kills=$(killsOf "$1" "$2")
    wc -l <"$kills/renames"
}
# The data folder as the script, played on a new copy of the folder `fresh` (the third), leaves it
# killed before its rename N; played whole where it makes fewer.
killedAt() {
    local kills
    kills=$(killsOf "$1" "$3")
    recordsAfterKill=
    rm -rf "$scratch/data" "$scratch/records-after-kill"
    if [ -d "$kills/$2" ]; then cp -r "$kills/$2" "$scratch/data"; else cp -r "$kills/end" "$scratch/data"; fi
}
# The data folder as the whole script leaves it, played on a new copy of the folder `fresh` (the
# second): the very play whose renames a sweep of the script kills at, so it is played once. Fails,
# with the driver's last words, if the script did.
playedWhole() {
    local kills
    kills=$(killsOf "$1" "$2")
    killedAt "$1" end "$2"
    [ "$(cat "$kills/status")" = 0 ] || { tail -n 3 "$kills/log" >&2; return 1; }
}
# The renames from N (the second) on worth a kill: N, and of a run of renames of one file with no
# other between, the first, since the others leave the same files but that one at another step.
killPoints() {
    local kills
    kills=$(killsOf "$1" "$3")
    awk -v from="$2" '$1 == from || ($1 > from && $2 != last) { print $1 } { last = $2 }' "$kills/renames"
}

# Runs a function (the first) with the arguments that follow in $shares processes at once, each
# with $share set to its number and a scratch folder of its own, in which the files that the
# scratch folder held are seen but for those a kill's check makes anew: a sweep's launches wait on
# the disk about as long as they compute. What each printed is shown in turn; it fails if any did.
shares=${shares:-4}
inShares() {
    local shared=$scratch each entry failed=0 running=()
    rm -rf "$shared/shares"
    for each in $(seq 0 $((shares - 1))); do
        mkdir -p "$shared/shares/$each"
        for entry in "$shared"/*; do
            case ${entry##*/} in
                data | expect | records-after-kill | now | wallet | peek | out | log | shape | shares) ;;
                # A folder's count of launches goes on in each share as it would have gone on alone.
                *.launches) cp "$entry" "$shared/shares/$each/" ;;
                *) ln -s "$entry" "$shared/shares/$each/" ;;
            esac
        done
        (scratch=$shared/shares/$each; share=$each; "$@") >"$shared/shares/$each.out" 2>&1 &
        running+=($!)
    done
    for each in "${!running[@]}"; do
        wait "${running[$each]}" || failed=1
        cat "$shared/shares/$each.out"
    done
    rm -rf "$shared/shares"
    return $failed
}
# Whether the Nth of the things a sweep walks falls to this share.
isMine() { [ $(($1 % shares)) = "${share:-0}" ]; }

# Runs the script killed before each rename that it makes, and checks each time. It starts each
# time from a copy of the folder `fresh`, or of the one given third; given a fourth, only the
# renames after those that script makes are walked.
killEach() {
    local script=$1 check=$2 fresh=${3:-$scratch/fresh} renames from=0
    renames=$(renamesOf "$script" "$fresh")
    [ -z "${4:-}" ] || from=$(renamesOf "$4" "$fresh")
    test "$renames" -gt $((from + 3))
    killPoints "$script" $((from + 1)) "$fresh" >"$scratch/kill-points"
    walked plays 1 play
    inShares killShare "$script" "$check" "$fresh"
}
# The kills of killEach that fall to this share.
killShare() {
    local script=$1 check=$2 fresh=$3 n i=0 keys
    for n in $(cat "$scratch/kill-points"); do
        isMine $((i++)) || continue
        killedAt "$script" "$n" "$fresh"
        keys=$(cd "$scratch/data/infos" 2>/dev/null && ls | sed -n 's/\.bin$//p' | tr '\n' ' ')
        printf 'map\nrecords %s\n' "$keys" | "$bin/zivoduv-drive" --data "$scratch/data" $driveOptions - >"$scratch/records-after-kill" ||
            { echo "no launch after the kill at rename $n"; exit 1; }
        recordsAfterKill=$scratch/records-after-kill
        "$check" >"$scratch/expect"
        # A check that asks nothing more of the game needs no launch for it.
        [ ! -s "$scratch/expect" ] ||
            drive <"$scratch/expect" >/dev/null || { echo "after the kill at rename $n:"; cat "$scratch/expect"; exit 1; }
        walked 'renames killed' 1 'rename killed'
    done
    recordsAfterKill=
    test ! -e "$scratch/data/infos.damaged"
}
