# The game is killed before each file rename of two wins that tell more than a level's end, one
# launch per rename: the last level of a restaurant, which finishes it, and a calendar day's last
# wave, which pays the day's gift. Relaunched on the same data, the win is paid and told whole or
# not at all, as in killed-level-end.sh, and what it tells of the restaurant and of the gift's
# money is told once, with the values of a run that was not killed, whether or not the
# celebration or the day's screen is seen.
# slow: a launch for each rename of two wins, one of them a calendar wave.
. "$journeys/../support/kill-each.sh"
. "$journeys/../support/level-end-sweep.sh"

# The last level of the first restaurant, won: the restaurant it finishes is told with the win,
# whether or not its celebration, played here, is seen. The save is a level before it, with the
# events that open on the way begun; those that the next restaurant opens begin at the next launch.
printf 'tutorials seen\nmap\nplay W1R1 19 upgraded\nautoplay\nmap\n' |
    "$bin/zivoduv-drive" --data "$scratch/nineteen" - >/dev/null
printf 'map\nplay W1R1 20 upgraded\nuntil Gameplay 20\n' >"$scratch/start"
{
    cat "$scratch/start" && printf 'autoplay\nuntil LevelWin 30\nwait 4\ntap btnContinue\n'
    printf 'until RestaurantUnlock 10\nwait 1\n'
} >"$scratch/won"
launch='wait 3' sweep "a story level won that finishes its restaurant" "$scratch/start" \
    "$scratch/won" "$scratch/nineteen"

# A save that has played today's day nowhere yet.
printf 'tutorials seen\nclans seen\ncalendar seen\nmap\nplay W1R1 8\nuntil Gameplay\nautoplay\nuntil LevelWin\nmap\n' |
    "$bin/zivoduv-drive" --data "$scratch/day" - >/dev/null
startWave() {
    printf 'map\ntap btnKvr\nuntil Calendar 10\ntap btnPlay\nuntil CalendarWaveStart 30\ntap btnStart\n'
    printf 'until CalendarUpgrade\ntap CalendarUpgradeCard\nuntil Gameplay 10\n'
}

# The day's last wave won, its gift with it: what analytics hears of the gift's money is told with
# the win, once and as a run that was not killed told it, though no screen of the day's end shows.
# Six waves of today are won first; after a kill, the map pays the gift.
cp -r "$scratch/day" "$scratch/six"
{
    startWave && printf 'autoplay\nuntil CalendarWaveWon 200\n'
    for wave in 2 3 4 5 6; do
        printf 'tap btnNext\nuntil CalendarUpgrade 30\ntap CalendarUpgradeCard\nuntil Gameplay 10\n'
        printf 'autoplay\nuntil CalendarWaveWon 200\n'
    done
} | "$bin/zivoduv-drive" --data "$scratch/six" - >/dev/null
lastWave() {
    printf 'map Calendar\ntap btnPlay\nuntil CalendarRestore\ntap btnRestore\nuntil CalendarWaveStart 30\n'
    printf 'tap btnStart\nuntil CalendarUpgrade\ntap CalendarUpgradeCard\nuntil Gameplay 10\n'
}
lastWave >"$scratch/start"
{
    lastWave && printf 'autoplay\nuntil CalendarDayComplete 200\nuntil btnCollect 6\ntap btnCollect\n'
    printf 'until Rewards\nwait 1\ntap btnCollect\nwait 3\n'
} >"$scratch/won"
launch=map sweep "a calendar day's last wave won" "$scratch/start" "$scratch/won" "$scratch/six"
sayWalked
