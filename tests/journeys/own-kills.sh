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
# Python's signals, the same way; what they are taken from comes last, so that each wrong form
# keeps its line.
sed 's/@kill@/kill/g' >"$scratch/tree/wrong.py" <<'WRONG'
os.@kill@(pid, signal.SIGKILL)
os.@kill@pg(group, signal.SIGTERM)
process.@kill@()
self.services.process.terminate()
services.process.send_signal(signal.SIGSTOP)
sent(pid, 9)
subprocess.run(["@kill@", "-9", str(pid)], check=True)
subprocess.call("@kill@ %d" % pid, shell=True)
os.system(f"sleep 1; @kill@ {pid}")
run(["/bin/@kill@", str(pid)])
subprocess.Popen(["xargs", "@kill@"], stdin=subprocess.PIPE)
signal.pidfd_send_signal(handle, signal.SIGKILL)
proc.@kill@pg(0, 15)
import os as proc, signal, subprocess
from os import @kill@ as sent
from subprocess import run
WRONG
printf '#!/usr/bin/env python3\nimport os\nos.%s(pid, 9)\n' kill >"$scratch/tree/tools/stop-py"
refused=$("$check" "$scratch/tree") && { echo "the wrong forms were taken"; exit 1; }
faults=$(grep -c '^/.*:[0-9]*: ' <<<"$refused")
[ "$faults" = 30 ] || { printf 'not 30 faults, one a line:\n%s\n' "$refused"; exit 1; }
for line in $(seq 15); do
    grep -q "/wrong.sh:$line: " <<<"$refused" || { printf 'line %s was taken:\n%s\n' "$line" "$refused"; exit 1; }
done
for line in $(seq 13); do
    grep -q "/wrong.py:$line: " <<<"$refused" || { printf 'line %s was taken:\n%s\n' "$line" "$refused"; exit 1; }
done
grep -q '/tools/stop:2: ' <<<"$refused" || { echo "the script known by its first line was taken"; exit 1; }
grep -q '/tools/stop-py:3: ' <<<"$refused" || { echo "the Python known by its first line was taken"; exit 1; }
grep -q '/wrong.sh:7: a kill -0 probe' <<<"$refused" || { echo "the probe was not told as one"; exit 1; }
rm "$scratch/tree/wrong.sh" "$scratch/tree/tools/stop" "$scratch/tree/wrong.py" "$scratch/tree/tools/stop-py"
# Python that cannot be read is not taken as free of signals.
printf 'def broken(:\n' >"$scratch/tree/broken.py"
"$check" "$scratch/tree" >/dev/null && { echo "Python that cannot be read was taken"; exit 1; }
rm "$scratch/tree/broken.py"
cat >"$scratch/tree/right.py" <<'RIGHT'
import os, signal, subprocess
from kill_own import is_own, kill_own
kill_own(process, signal.SIGKILL)
kill_own(int(os.environ["SERVICES"]), signal.SIGKILL, owner=os.getppid())
is_own(pid) or restart()
subprocess.run(["kill", "-l"], check=True)
subprocess.run(["grep", "kill", log], check=True)
os.system("echo after the kill")
MODES = ["drop", "hold", "kill", "relaunch"]
print("os.kill(pid, 9), as a string says")  # os.kill(pid, 9), as a comment says
process.wait()
RIGHT
"$check" "$scratch/tree" || { echo "the right forms were refused"; exit 1; }
