# All the game's files are put back as they stood a level before (a device's backup, say, restored
# while the game is not running), its count of the requests it sent among them: the services had
# forgotten the answers to the requests it sent after that copy, and refuse any copy of those, yet
# what the game sends from then on are new requests, which they do. The next level won reaches the
# cloud save. Each launch tells the services which answers of the launch before it holds.
. "$journeys/../../tools/scripts/serve-services.sh"
on() { "$bin/zivoduv-drive" --data "$scratch/ann" --services "$url" -; }
level=/levelProgressData/levelProgressDetailsCollection/0/level
held() { python3 -c 'import sqlite3, sys; c = sqlite3.connect(sys.argv[1]); print(c.execute("SELECT count(*) FROM answersHeld WHERE below > 0").fetchone()[0]); c.close()' "$scratch/services/services.db"; }
serve 2>"$scratch/served"
printf 'map\nplay W1R1 3\nautoplay\nmap\nwait 151\nexpect cloud GameData %s 4\n' $level | on >/dev/null
rm -rf "$scratch/older" && cp -r "$scratch/ann" "$scratch/older"
# The requests that wait in the copy, which the launches after it send again and have answered.
"$bin/zivoduv-drive" --data "$scratch/older" --records KeptRequests 2>/dev/null | python3 -c '
import json, sys
for line in sys.stdin:
    key, _, text = line.partition(" ")
    for kind, waiting in json.loads(text).items():
        if not kind.startswith("#"):
            print("\n".join(request["id"] for request in waiting))' >"$scratch/waiting"
for won in 4 5 6; do
    printf 'map\nplay W1R1 %s\nautoplay\nmap\nwait 151\nexpect cloud GameData %s %s\n' $won $level $((won + 1)) |
        on >/dev/null
done
test "$(held)" -gt 0 || { echo "the services forgot no answer that the game held"; exit 1; }
# Each launch told the one before's point: only the last one's latest answers are left.
left=$(python3 -c 'import sqlite3, sys; c = sqlite3.connect(sys.argv[1]); print(c.execute("SELECT count(*) FROM numberedReplies").fetchone()[0]); c.close()' "$scratch/services/services.db")
test "$left" -le 16 || { echo "the services keep $left answers of the game's, which it holds"; exit 1; }
rm -rf "$scratch/ann" && cp -r "$scratch/older" "$scratch/ann"
on >"$scratch/after" 2>&1 <<END || { grep '^-:' "$scratch/after"; echo "the next level won after the older files did not reach the cloud"; exit 1; }
tap playAsGuest
until SaveConflict 30
wait 1
tap btnUseServer
map
expect record GameData $level 7
play W1R1 7
autoplay
map
wait 151
expect cloud GameData $level 8
END
# Only those that waited in the copy may be refused as answered before: the game holds no answer
# of theirs now, but the services did them, and forgot their answers once the game held them.
sed -n 's/^info: \[Services\] A late copy of \([^ ]*\) is refused.*/\1/p' "$scratch/served" >"$scratch/refused"
new=$(grep -cvxFf "$scratch/waiting" "$scratch/refused" || true)
test "$new" = 0 || { echo "the services refused $new of the game's new requests as answered before"; exit 1; }
