# Random input from a player far into the game, with every feature open, across restarts and the
# network going off and on, never loses the way back. `tools/scripts/monkey-soak` plays this longer,
# under the sanitizers.
# slow: a save 25 levels deep is made first.
"$bin/zivoduv-drive" --data "$scratch/data" --seed 1 "$journeys/../support/every-feature.drive" >/dev/null
"$bin/zivoduv-drive" --data "$scratch/data" --seed 2 - <<'END'
monkey 400
restart
map
monkey 400
network off
monkey 300
restart
monkey 200
network on
map
monkey 400
restart
map
END
