# With no room to write, the game says so once and plays on; what was saved before is untouched.
drive() { "$bin/zivoduv-drive" --data "$scratch/data" -; }
level='expect record GameData /levelProgressData/levelProgressDetailsCollection/0/level'
# The first refused save brings the notice; later ones, all through a level, do not.
refused() {
    printf 'until playAsGuest 10\ntap playAsGuest\nuntil CannotSaveNotice 10\n'
    printf 'expect text %s\n' "Can’t Save" "free some space or check the game’s data folder"
    printf '%s\n' "$@"
    printf 'tap btnOk\nmap\nplay W1R1 4\nautoplay\nexpect not CannotSaveNotice\nmap\n'
}
printf 'map\nplay W1R1 3\nautoplay\nmap\n' | drive

log=$(
    trap '' XFSZ
    ulimit -f 0
    { refused; printf '%s 5\n' "$level"; } | drive 2>&1
) || { tail -n 3 <<<"$log"; exit 1; }
grep -q 'Cannot write' <<<"$log"
printf 'map\n%s 4\n' "$level" | drive

# On a disk that is read-only, the same holds, and not a byte of the folder changes.
if unshare --mount true 2>/dev/null; then
    before=$(cd "$scratch/data" && find . -type f -exec md5sum {} + | sort)
    log=$(unshare --mount bash -c '
        mount --bind "$1" "$1" && mount -o remount,ro,bind "$1" &&
        "$2/zivoduv-drive" --data "$1" - 2>&1 <<<"$3"
    ' - "$scratch/data" "$bin" "$(refused 'wait 1' 'shot full-disk-notice.png')") || { tail -n 3 <<<"$log"; exit 1; }
    grep -q 'Cannot write .*Read-only file system' <<<"$log"
    test "$(cd "$scratch/data" && find . -type f -exec md5sum {} + | sort)" = "$before"
    printf 'map\n%s 4\n' "$level" | drive
else
    echo "read-only disk not tried: no right to mount here"
fi
