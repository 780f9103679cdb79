# Both copies of the progress are garbled, and the disk is full (no room at all, or 4 KiB) as the
# game brings them back from the cloud save: the player is told what came back and that nothing can
# be saved. The next launch, with room again, brings it back once more rather than start afresh,
# and the cloud keeps what it had.
. "$journeys/../support/kill-each.sh"
unshare --mount true 2>/dev/null || { echo "a full disk not tried: no right to mount here"; exit 77; }
printf 'map\nplay W1R1 3\nautoplay\nmap\nplay W1R1 4\nautoplay\nmap\nwait 5\n' | drive >/dev/null 2>&1
# The player quits from the map: the journal holds no step that could bring the progress back.
printf 'map\nwait 3\nback\nuntil QuitPopup 5\ntap btnLeave\n' | drive >/dev/null 2>&1
level=/levelProgressData/levelProgressDetailsCollection/0/level
gems=/currency/currencies/0/count
before="$(value GameData $level) $(value GameData $gems)"
[ "$before" != "1 30" ] || { echo "no progress to lose"; exit 1; }
rm -rf "$scratch/kept" && cp -r "$scratch/data" "$scratch/kept"

# Plays standard input on the data folder moved into a disk of its own that has this many bytes
# free, and then moves it back; the services, which keep the cloud save, write elsewhere.
onFullDisk() {
    unshare --mount bash -c '
        set -e
        data=$1 free=$2
        mv "$data" "$data.moved" && mkdir "$data"
        mount -t tmpfs -o size=64m tmpfs "$data"
        cp -a "$data.moved/." "$data/"
        mount --bind "$data.moved/services" "$data/services"  # the cloud save is elsewhere
        dd if=/dev/zero of="$data/filler" bs=4k 2>/dev/null || true
        [ "$free" = 0 ] || truncate --size "-$free" "$data/filler"
        "$3/zivoduv-drive" --data "$data" - || echo "the game failed on a full disk" >&2
        rm "$data/filler"
        umount "$data/services"
        find "$data.moved" -mindepth 1 -maxdepth 1 ! -name services -exec rm -rf {} +
        rm -rf "$data/services" && cp -a "$data/." "$data.moved/"
        umount "$data" && rmdir "$data" && mv "$data.moved" "$data"
    ' - "$scratch/data" "$1" "$bin"
}

for free in 0 4096; do
    rm -rf "$scratch/data" && cp -r "$scratch/kept" "$scratch/data"
    for file in GameData.bin GameData.bak; do
        yes $'\xfe{garbage' | head -c 300 >"$scratch/data/infos/$file" || true
        walked 'files garbled' 1 'file garbled'
    done
    onFullDisk "$free" >/dev/null 2>"$scratch/log" <<'END'
until CannotSaveNotice 10
tap btnOk
tap playAsGuest
until txtMessage 30
expect text Brought back from your cloud save
expect text your levels, coins and boosters
tap btnOk
wait 5
END
    if grep -q '^-:[0-9]*: \|the game failed' "$scratch/log"; then
        grep '^-:\|failed' "$scratch/log"; echo "with $free bytes free, the restore was not told"; exit 1
    fi
    grep -q 'No space left on device' "$scratch/log" || { echo "the disk had room: $free"; exit 1; }

    # Room again: the progress comes back, told, and the cloud keeps it.
    drive >/dev/null 2>"$scratch/log" <<END || { grep '^-:' "$scratch/log"; echo "with $free bytes free, the progress was lost"; exit 1; }
wait 3
tap playAsGuest
until txtMessage 30
expect text your levels, coins and boosters
tap btnOk
map
wait 3
expect record GameData $level $(cut -d' ' -f1 <<<"$before")
expect record GameData $gems $(cut -d' ' -f2 <<<"$before")
expect cloud GameData $level $(cut -d' ' -f1 <<<"$before")
expect cloud GameData $gems $(cut -d' ' -f2 <<<"$before")
END
    walked 'restores on a full disk' 1 'restore on a full disk'
done
sayWalked
