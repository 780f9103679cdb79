# The store opened by a link over a state of the game at several moments of its own course: as it
# shows, in the middle of what it plays, just before and just after its own timed end, and after
# that end. Kept open well past that end and then closed, the game stands where the same run with
# no store stands, and the map or the level takes a tap.
run() { "$bin/zivoduv-drive" --data "$scratch/run" - 2>/dev/null; }

pass=$(cat "$journeys/../support/open-battle-pass.drive")
walks=0
stuck=0
# walk NAME REACH MOMENTS TAP: REACH brings the state in; MOMENTS are seconds after that; TAP
# are the lines that show the player can tap on.
walk() {
    local name=$1 reach=$2 moments=$3 tap=$4 alone covered tapped
    rm -rf "$scratch/run"
    alone=$(run <<<"$reach"$'\nwait 14\nstate') || { echo "$name: could not be reached"; exit 1; }
    alone=$(tail -n 1 <<<"$alone")
    echo "$name ends at '$alone' with no store"
    for moment in $moments; do
        rm -rf "$scratch/run"
        covered=$(run <<<"$reach
wait $moment
deep link store
until Store 5
wait 6
tap btnClose
until not Store 5
wait 6.4
state
$tap") && tapped=true || tapped=false
        covered=$(head -n 1 <<<"$covered")
        [ -n "$covered" ] || covered="the store would not close"
        walks=$((walks + 1))
        if [ "$covered" != "$alone" ] || ! $tapped; then
            echo "$name, store at ${moment}s: '$covered'$($tapped || echo ", taking no tap")," \
                "not '$alone' as with no store"
            stuck=$((stuck + 1))
        fi
    done
}

walk "the piggy bank's count" "tutorials seen
map
play W1R1 7 upgraded
autoplay
until PiggyBankCollection 30" "0 0.5 1.1 1.7 2.3 2.5 2.7 3.5" "map
tap btnPiggyBank
until PiggyBank 5"

walk "a level's goal" "tutorials seen
map
tap btnPlay
tap btnStart
until LevelGoal 15" "0 1.1 2.1 2.3 3" "tap btnPause
until Pause 5"

walk "a lost level's result" "tutorials seen
map
play W1R1 3
until ResultCalculation 300" "0 0.9 1.75 1.85 2.5" "map
tap btnSettings
until Settings 5"

# Four lives lost by replaying, and the fifth on a relaunch.
lives="tutorials seen
map
tap btnPlay
tap btnStart"
for attempt in 1 2 3 4; do
    lives+="
until Gameplay 15
tap btnPause
tap btnReplay
tap btnReplayPopupReplay
until not Gameplay"
done
walk "the lives popup's refill" "$lives
until Gameplay 15
restart
map
tap btnPlay
until Lives 5
tap btnRefill" "0 0.45 0.85 0.95 1.05 1.5" "map
tap btnSettings
until Settings 5"

walk "the battle pass's trail" "tutorials seen
map
$pass
tap btnClose
play W1R1 7
autoplay
map
play W1R1 8
autoplay
map BattlePassTrail
until BattlePassTrail 30" "0 0.6 1.1 1.3 2" "map
tap btnBattlePass
until BattlePass 5"

walk "the golden ticket's thanks" "tutorials seen
map
$pass
tap btnPaid0
until GoldenTicket
tap btnBuyTicket
tap btnPay
until GoldenTicketThanks 10" "0 2 3.95 4.05 5" "map
tap btnBattlePass
until BattlePass 5"

walk "a new restaurant's celebration" "cookathon seen
announcements seen
room seen
clans seen
battle pass seen
streak seen
merge seen
calendar seen
map
play W1R1 20 upgraded
race seen
autoplay
until LevelWin 20
wait 4
tap btnContinue
until RestaurantUnlock 10
community seen" "0 2 3.95 4.05 5" "map
tap btnSettings
until Settings 5"

# The calendar's first wave, up to the pick of its upgrade.
calendar="tutorials seen
clans seen
map
$(sed '/^#/d' "$journeys/../support/open-calendar.drive")
tap btnStart
until CalendarUpgrade"

walk "a calendar wave's upgrade, once picked" "$calendar
tap CalendarUpgradeCard" "0 0.3 0.6 1 2" "until Gameplay 10
tap btnPause
until Pause 5"

walk "a won calendar wave" "$calendar
tap CalendarUpgradeCard
until Gameplay 10
autoplay
until CalendarWaveWon 200" "0 1.2 2.45 2.55 3.5" "tap btnNext
until CalendarUpgrade 30"

echo "$walks moments walked, $stuck of them stuck"
[ "$stuck" = 0 ]
