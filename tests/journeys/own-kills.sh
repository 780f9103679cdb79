# No journey, support script or tool kills or probes a process by an id it kept: only killOwn and
# isOwn may, which reach no process but the script's own. The check refuses each wrong form, one
# fault a line, and takes the right ones.
check=$journeys/../../tools/scripts/own-kills
"$check" || { echo "a kill of a kept id, above"; exit 1; }
mkdir -p "$scratch/tree/tools"
# Written with the word put back in, so that the tree's own check never meets them here.
sed 's/@kill@/kill/g' >"$scratch/tree/wrong.sh" <<'WRONG'
@kill@ $server
@kill@ -9 $pid
@kill@ -s KILL "$pid"
@kill@ -KILL ${game:-$driver} 2>/dev/null || true
trap '@kill@ $server' EXIT
started && @kill@ $!
while @kill@ -0 $game; do sleep 1; done
[ -n "$player" ] && @kill@ "$player"
{ @kill@ $server; wait $server; }
@kill@ -n 9 $pid
@kill@ -- $pid
@kill@ 1234
pgrep -f game | xargs @kill@
if @kill@ -0 $p 2>/dev/null; then :; fi
bash -c "@kill@ $pid"
WRONG
# A script without the ending is known by its first line.
printf '#!/usr/bin/env bash\nstop() { %s -TERM $game && wait $game; }\n' kill >"$scratch/tree/tools/stop"
cat >"$scratch/tree/right.sh" <<'RIGHT'
killOwn $server
killOwn -KILL ${game:-$driver}
isOwn $game || restart
trap 'killOwn $server "${proxies[@]}"' EXIT
test "$(kill -l $((status - 128)))" = KILL
kill %1
# kill $server, as a comment says
echo "after the kill at rename $n"
killEach "$scratch/play"
RIGHT
printf 'import os\nos.kill(pid, 9)\n' >"$scratch/tree/tools/other.py"
refused=$("$check" "$scratch/tree") && { echo "the wrong forms were taken"; exit 1; }
faults=$(grep -c '^/.*:[0-9]*: ' <<<"$refused")
[ "$faults" = 16 ] || { printf 'not 16 faults, one a line:\n%s\n' "$refused"; exit 1; }
for line in $(seq 15); do
    grep -q "/wrong.sh:$line: " <<<"$refused" || { printf 'line %s was taken:\n%s\n' "$line" "$refused"; exit 1; }
done
grep -q '/tools/stop:2: ' <<<"$refused" || { echo "the script known by its first line was taken"; exit 1; }
grep -q '/wrong.sh:7: a kill -0 probe' <<<"$refused" || { echo "the probe was not told as one"; exit 1; }
rm "$scratch/tree/wrong.sh" "$scratch/tree/tools/stop"
"$check" "$scratch/tree" || { echo "the right forms were refused"; exit 1; }
