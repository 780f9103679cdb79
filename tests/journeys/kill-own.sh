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
