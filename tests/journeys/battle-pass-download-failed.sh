# A season whose content arrives damaged: closing its intro's retry closes the intro's state, and
# the map answers taps again; the next launch asks again, and a good bundle then opens the intro.
play() { "$bin/zivoduv-drive" --data "$scratch/data" -; }

. "$journeys/../support/torn-bundle.sh"
tearBundle BattlePass2
{ printf 'tutorials seen\nmap\n'; cat "$journeys/../support/open-battle-pass.drive"; cat <<'SCRIPT'
tap btnClose
play W1R1 7
autoplay
map
# The spice season ends, and after the rest the sweet one begins.
skip 260000
restart
map
skip 86400
restart
map retryView
wait 1
shot battle-pass-download-failed.png
tap btnClose
until not BattlePassIntro 5
map
expect not BattlePassIntro
tap btnSettings
until Settings 5
tap btnClose
until not Settings 5
restart
map retryView
tap btnClose
until not BattlePassIntro 5
map
expect not BattlePassIntro
SCRIPT
} | play

rm -r "$served"
play <<'SCRIPT'
map BattlePassIntro
until BattlePassIntro 20
wait 1
expect text Sweet Season
SCRIPT
