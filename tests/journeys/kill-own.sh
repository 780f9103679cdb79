# A journey's stop reaches only the processes it started that still run. An id it kept of one that
# has ended may be another program's by then, such as the services of a journey beside it.
. "$journeys/../../tools/scripts/kill-own.sh"
sleep 60 &
own=$!
# Started by another shell, as a process of another journey is.
bash -c 'sleep 60 & echo $! && wait' >"$scratch/other" &
shell=$!
for _ in $(seq 100); do [ -s "$scratch/other" ] && break; sleep 0.1; done
other=$(cat "$scratch/other")
sleep 0.1 &
ended=$!
wait $ended
killOwn "$other" "$own" "$ended" ""
wait $own && exit 1
kill -0 "$other" || { echo "another shell's process was stopped"; exit 1; }
# And a signal of its own.
sleep 60 &
killOwn -KILL $!
wait $! && exit 1
test "$(kill -l $(($? - 128)))" = KILL
kill "$other"
wait $shell || true
