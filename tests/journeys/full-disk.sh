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
