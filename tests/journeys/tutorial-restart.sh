# Killed after any tap of the first tutorials, the game comes back playable, and the player still
# gets both free upgrades without losing a gem (those that achievements pay come on top).
# cutShort NAME TAPS: NAME is a tutorial's state, or the guided second or third level.
cutShort() {
    local name=$1 taps=$2 saved=$scratch/$1 first again after=
    case $name in
        SecondLevel)
            first=$'map StartButtonTutorial\nfollow\nuntil TutorialLevel 20'
            again=$'map\ntap btnPlay\ntap btnStart\nuntil TutorialLevel 20'
            after='campaign 2' ;;
        ThirdLevel)
            first=$'map MartButtonTutorial\nfollow\nmap\ntap btnPlay\ntap btnStart\nuntil TutorialLevel 20'
            again=$'map\ntap btnPlay\ntap btnStart\nuntil TutorialLevel 20'
            after='campaign 1' ;;
        *) first="map $name" again="map $name" ;;
    esac
    [ -d "$saved" ] || echo "$first" | "$bin/zivoduv-drive" --data "$saved" -
    rm -rf "$scratch/data" && cp -r "$saved" "$scratch/data"
    "$bin/zivoduv-drive" --data "$scratch/data" - <<END || { echo "after $taps taps of $name"; exit 1; }
$again
follow $taps
restart
map
$after
expect gems besides achievements 30
play W1R1 4
expect griddle3/body
expect plate3/body
END
}
for taps in 1 2 3 4 5 6 7; do cutShort TutorialLevel $taps; done
cutShort PlayButtonTutorial 1
for taps in 1 2 3; do cutShort SecondLevel $taps; done
for taps in 1 2 3 4 5 6 7 8; do cutShort MartButtonTutorial $taps; done
for taps in 1 2 3; do cutShort ThirdLevel $taps; done
