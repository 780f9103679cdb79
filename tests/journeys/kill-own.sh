# A journey's stop reaches only the processes it started that still run. An id it kept of one that
# has ended may be another program's by then, such as the services of a journey beside it.
. "$journeys/../../tools/scripts/kill-own.sh"
sleep 60 &
own=$!
# A child's child, as the game is the driver's; it tells how it ended.
bash -c 'sleep 60 & echo $! && wait $!; echo "ended by $?"' >"$scratch/inner" &
shell=$!
# Left by a shell that has ended, so no process of this one, as another journey's is not.
bash -c '(sleep 3 & echo $!)' >"$scratch/other"
other=$(cat "$scratch/other")
for _ in $(seq 100); do [ -s "$scratch/inner" ] && break; sleep 0.1; done
inner=$(head -n 1 "$scratch/inner")
sleep 0.1 &
ended=$!
wait $ended
# Ended, and not waited for yet.
sleep 0.1 &
zombie=$!
sleep 0.5
for pid in $own $inner; do isOwn $pid || { echo "$pid runs as the journey's, and is not seen to"; exit 1; }; done
for pid in "$other" $ended $zombie "" none; do
    ! isOwn "$pid" || { echo "'$pid' is not the journey's or has ended, and is seen to run"; exit 1; }
done
killOwn "$other" "$own" "$ended" "$zombie" ""
wait $own && exit 1
test -e "/proc/$other" || { echo "another shell's process was stopped"; exit 1; }
# And a signal of its own, to a child's child.
killOwn -KILL $inner
wait $shell
grep -qx "ended by 137" "$scratch/inner" || { cat "$scratch/inner"; echo "the child's child was not killed"; exit 1; }
# From a subshell, such as a block piped into the game, a process of the journey's own.
sleep 60 &
piped=$!
{ killOwn $piped; } | cat
wait $piped && exit 1
true
# Python's `kill_own` the same way; and, told whose they are, the processes of the script that
# started it.
sleep 60 &
callers=$!
python3 - "$journeys/../../tools/scripts" $callers <<'PYTHON' || exit 1
import os, signal, subprocess, sys, time
sys.path.insert(0, sys.argv[1])
from kill_own import is_own, kill_own
callers = int(sys.argv[2])
own = subprocess.Popen(["sleep", "60"])
inner = subprocess.Popen(["bash", "-c", "sleep 60 & echo $! && wait $!; echo ended by $?"],
                         stdout=subprocess.PIPE, text=True)
grandchild = int(inner.stdout.readline())
# Left by a shell that has ended, so no process of this one.
other = int(subprocess.run(["bash", "-c", "(sleep 5 & echo $!)"], capture_output=True,
                           text=True).stdout)
ended = subprocess.Popen(["true"])
ended.wait()
zombie = subprocess.Popen(["true"])
time.sleep(0.5)
faults = [f"{name} runs as the script's own, and is not seen to"
          for name, pid in [("own", own.pid), ("the child's child", grandchild)] if not is_own(pid)]
faults += [f"{name} is not the script's or has ended, and is seen to run"
           for name, pid in [("another's", other), ("the ended", ended.pid),
                             ("the zombie", zombie.pid), ("the caller's", callers)] if is_own(pid)]
faults += [f"{name} was signalled" for name, sent in [
    ("another's", kill_own(other, signal.SIGKILL)), ("the ended", kill_own(ended)),
    ("the zombie by its id", kill_own(zombie.pid)), ("the zombie", kill_own(zombie)),
    ("the caller's, unnamed", kill_own(callers))] if sent]
if not os.path.exists(f"/proc/{other}"):
    faults.append("another shell's process was stopped")
if not kill_own(own) or own.wait() != -signal.SIGTERM:
    faults.append("its own process was not stopped")
if not kill_own(grandchild, signal.SIGKILL) or inner.stdout.read().strip() != "ended by 137":
    faults.append("the child's child was not killed")
if not kill_own(callers, signal.SIGKILL, os.getppid()):
    faults.append("the caller's process, named, was not killed")
sys.exit("\n".join(faults) or None)
PYTHON
status=0
wait $callers || status=$?
[ $status = 137 ] || { echo "the caller's process ended with $status, not killed by the script"; exit 1; }
