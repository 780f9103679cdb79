# A road's lines up to its last `restart` play what lands in the data folder: the save it is set up
# with, the launches and taps that reach a screen through saved progress. They are played once for
# the road, and each run of it starts from a copy of the folder they left, on the game's clock where
# they left it, launched as the restart would launch it, and plays only the lines after the restart.
# A road with no `restart` is in the game's memory from its first step, and each run plays it whole.

# keep NAME REACH: plays the folder's part of the road into $scratch/kept, and sets `leg`, the lines
# that each of its runs plays, and `alone`, where the road stands once its state has run its course
# with nothing in between.
keep() {
    local name=$1 reach=$2 last before
    leg=$reach
    keptAt=
    last=$(grep -nx restart <<<"$reach" | tail -n 1 | cut -d: -f1)
    if [ -n "$last" ]; then
        leg=$(tail -n +$((last + 1)) <<<"$reach")
        before=$(head -n $((last - 1)) <<<"$reach")
    fi
    # A road that sets out as the one kept before goes on from the same folder.
    if [ -n "$last" ] && [ "$before" != "${keptFor:-}" ]; then
        # The runs of the road before go on from their copies of the folder that this replaces.
        wait
        rm -rf "$scratch/kept" "$scratch/kept.launches"
        keptFor=$before
        keptDate=$("$bin/zivoduv-drive" --data "$scratch/kept" - <<<"$before"$'\ndate' 2>/dev/null) ||
            { echo "$name: could not be reached"; exit 1; }
        keptDate=$(tail -n 1 <<<"$keptDate")
    fi
    [ -z "$last" ] || keptAt=$keptDate
    alone=$(fromKept "$scratch/alone" <<<"$leg"$'\nwait 14\nstate') ||
        { echo "$name: could not be reached"; exit 1; }
    rm -rf "$scratch/alone"
    alone=$(tail -n 1 <<<"$alone")
}

# fromKept FOLDER: plays standard input on FOLDER, new or empty: on a copy of the kept folder, from
# where its road left it.
fromKept() {
    if [ -z "$keptAt" ]; then
        "$bin/zivoduv-drive" --data "$1" - 2>/dev/null
        return
    fi
    mkdir -p "$1"
    cp -a "$scratch/kept/." "$1"
    # Its count of launches goes on as the kept folder's would.
    cp "$scratch/kept.launches" "$1.launches"
    "$bin/zivoduv-drive" --data "$1" --now "$keptAt" - 2>/dev/null
}

# aside COMMAND...: runs it in the background, with no more than $shares runs at once: a run waits
# on the disk about as long as it computes.
shares=${shares:-4}
aside() {
    while (($(jobs -rp | wc -l) >= shares)); do wait -n || true; done
    "$@" &
}

# playLeg WHY LINES: plays LINES from a copy of the kept folder, in a folder of its own, and sets
# the caller's `ended` to the first line printed (WHY when nothing was) and `tapped` to whether the
# run took its last tap.
playLeg() {
    local folder
    folder=$(mktemp -d "$scratch/run.XXXX")
    ended=$(fromKept "$folder" <<<"$2") && tapped=true || tapped=false
    rm -rf "$folder"
    ended=$(head -n 1 <<<"$ended")
    [ -n "$ended" ] || ended=$1
}

# endWalk WHAT: once every run has ended, prints those stuck and "N WHAT, S of them stuck", and
# fails if any was.
endWalk() {
    wait
    sed -n 's/^STUCK //p' "$scratch/results"
    local walks stuck
    walks=$(wc -l <"$scratch/results")
    stuck=$(grep -c '^STUCK' "$scratch/results" || true)
    echo "$walks $1, $stuck of them stuck"
    [ "$stuck" = 0 ]
}
