# A returning guest, who quit the game when last playing, registers an account on the title screen
# with no room left on the disk (a run cut short would have left its last steps in the journal,
# whose room the next launch frees): the player is told that nothing can be saved, the way to the
# map goes on, and the map takes taps. Once there is room again, a retry writes the account's
# reward, and only then does its popup show, once, with the gems paid and told once.
. "$journeys/../support/kill-each.sh"
unshare --mount true 2>/dev/null || { echo "a full disk not tried: no right to mount here"; exit 77; }
printf 'map\nwait 3\nback\nuntil QuitPopup 5\ntap btnLeave\n' |
    drive >/dev/null 2>&1

# Played on the data folder moved into a disk of its own with no room left; the services, which
# keep the account, write elsewhere. The driver is fed the first part, and once it has printed the
# map's state the disk is given room and the second part follows.
unshare --mount bash -eu -c '
    data=$1 bin=$2 log=$1.log
    mv "$data" "$data.moved" && mkdir "$data"
    mount -t tmpfs -o size=64m tmpfs "$data"
    cp -a "$data.moved/." "$data/"
    mount --bind "$data.moved/services" "$data/services"
    dd if=/dev/zero of="$data/filler" bs=4k 2>/dev/null || true
    coproc game { "$bin/zivoduv-drive" --data "$data" - 2>"$log"; }
    game=("${game[@]}") pid=$game_PID
    printf "%s\n" "until Login" "tap saveProgressButton" "tap btnLoginWithCorvane" \
        "tap nameInputField" "type Robin" "tap emailInputField" "type robin@example.org" \
        "tap passwordInputField" "type long enough" "tap btnSubmit" "tap btnMailbox" \
        "until codeText" "tap btnUseCode" "tap btnSubmit" "until completePage" "tap btnSubmit" \
        "until CannotSaveNotice 10" "tap btnOk" map "tap btnSettings" "expect Settings" "wait 1" \
        close "wait 6" "expect not Rewards" "state" >&"${game[1]}"
    onTop=
    read -r onTop <&"${game[0]}" || true
    if [ "$onTop" != WorldMap ]; then
        tail -n 3 "$log"; echo "the full disk kept the player from the map: ${onTop:-the game ended}"
        exit 1
    fi
    grep -q "No space left on device" "$log" || { echo "the disk had room"; exit 1; }
    rm "$data/filler"
    printf "%s\n" "until Rewards 30" "tap btnCollect" map "wait 6" \
        "expect not Rewards" "expect grants login_reward 1" \
        "expect record GameData /currency/currencies/0/count 40" \
        "expect record GameData /hasGivenCvLoginReward true" restart map "wait 3" \
        "expect not Rewards" "expect record GameData /currency/currencies/0/count 40" \
        "expect events cloud gems_sourced 1 a_custom_attrib_1 \"login_successful\"" >&"${game[1]}"
    eval "exec ${game[1]}>&-"
    status=0
    cat <&"${game[0]}" >/dev/null
    wait "$pid" || status=$?
    [ $status = 0 ] || { grep "^-:" "$log"; exit 1; }
    umount "$data/services" && umount "$data" && rmdir "$data" && mv "$data.moved" "$data"
' - "$scratch/data" "$bin"
