# Killed after any tap of the first tutorials, the game comes back playable, and the player still
# gets both free upgrades without losing a gem.
cutShort() {
    local state=$1 taps=$2 saved=$scratch/$1
    [ -d "$saved" ] || echo "map $state" | "$bin/zivoduv-drive" --data "$saved" -
    rm -rf "$scratch/data" && cp -r "$saved" "$scratch/data"
    "$bin/zivoduv-drive" --data "$scratch/data" - <<END || { echo "after $taps taps of $state"; exit 1; }
map $state
follow $taps
restart
map
expect record GameData /currency/currencies/0/count 30
play W1R1 3
expect griddle3/body
expect plate3/body
END
}
for taps in 1 2 3 4 5 6 7; do cutShort TutorialLevel $taps; done
cutShort PlayButtonTutorial 1
for taps in 1 2 3 4 5 6 7 8; do cutShort MartButtonTutorial $taps; done
