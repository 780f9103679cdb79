# The states of the game that a walk interrupts, each with the way in, the moments (seconds after it
# is reached) at which it is interrupted, and the lines that show the player can tap on. A walk
# defines `walk NAME REACH MOMENTS TAP` and sources this file. What a way in plays up to its last
# `restart` lands in the data folder, and is played once for all the runs of its state
# (kept-roads.sh): a way that reaches its state through saved progress restarts where it can.
pass=$(cat "$journeys/../support/open-battle-pass.drive")

walk "the piggy bank's count" "tutorials seen
map
restart
map
play W1R1 7 upgraded
autoplay
until PiggyBankCollection 30" "0 0.5 1.1 1.7 2.3 2.5 2.7 3.5" "map
tap btnPiggyBank
until PiggyBank 5"

walk "a level's goal" "tutorials seen
map
restart
map
tap btnPlay
tap btnStart
until LevelGoal 15" "0 1.1 2.1 2.3 3" "tap btnPause
until Pause 5"

walk "a lost level's result" "tutorials seen
map
restart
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
restart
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
restart
map
tap btnBattlePass
until BattlePass 5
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
restart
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
$(sed '/^#/d; /^until LevelWin$/{n;s/^map$/&\nrestart\n&/}' "$journeys/../support/open-calendar.drive")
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

# The lessons, each closed by the guide's word: a cover hides its bubble, pointer and blocker, and
# they come back once it has closed.
walk "the guide's word on clans" "$(sed '/^#/d' "$journeys/../support/open-clan-lesson.drive")" \
    "0 0.15 0.5 2" "follow 1
until ClanNarrationTwo 10"

calendarLessons="map
restart
map
play W1R1 8
until Gameplay
autoplay
until LevelWin
wait 3
tap btnContinue
until CalendarIconLesson 20
wait 2
follow 1
until CalendarLesson 20"

walk "the calendar's lesson" "$calendarLessons" "0 0.5 1.5 3" "follow 1
until CalendarLessonToday 10"

walk "the lesson on the calendar's day" "$calendarLessons
follow 1
until CalendarLessonToday 10" "0 0.5 2" "follow 1
until CalendarBoosterLesson 30"

walk "the lesson on a wave's boosters" "$calendarLessons
follow 1
until CalendarLessonToday 10
follow 1
until CalendarBoosterLesson 30" "0 0.3 1 2" "follow 1
until CalendarUpgradeLesson 30"

walk "the lesson on a lost level's offer" "tutorials seen except boosters
map
restart
map
play W1R1 5
until Gameplay
tap trayPty
until PostGameOffer 40" "0 0.3 0.7 2" "until PostBoosterTutorial 5
follow
until Gameplay 10"
