# With no room to write, the game says so and plays on; what was saved before is untouched.
drive() { "$bin/zivoduv-drive" --data "$scratch/data" -; }
level='expect record GameData /levelProgressData/levelProgressDetailsCollection/0/level'
printf 'map\nplay W1R1 3\nautoplay\nmap\n' | drive

log=$(
    trap '' XFSZ
    ulimit -f 0
    printf 'map\nplay W1R1 4\nautoplay\nmap\n%s 5\n' "$level" | drive 2>&1
) || { tail -n 3 <<<"$log"; exit 1; }
grep -q 'Cannot write' <<<"$log"
printf 'map\n%s 4\n' "$level" | drive

# On a disk that is read-only, the same holds, and not a byte of the folder changes.
if unshare --mount true 2>/dev/null; then
    before=$(cd "$scratch/data" && find . -type f -exec md5sum {} + | sort)
    log=$(unshare --mount bash -c '
        mount --bind "$1" "$1" && mount -o remount,ro,bind "$1" &&
        printf "map\nplay W1R1 4\nautoplay\nmap\n" | "$2/zivoduv-drive" --data "$1" - 2>&1
    ' - "$scratch/data" "$bin") || { tail -n 3 <<<"$log"; exit 1; }
    grep -q 'Cannot write .*Read-only file system' <<<"$log"
    test "$(cd "$scratch/data" && find . -type f -exec md5sum {} + | sort)" = "$before"
    printf 'map\n%s 4\n' "$level" | drive
else
    echo "read-only disk not tried: no right to mount here"
fi
