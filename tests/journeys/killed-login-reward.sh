# The game is killed before each file rename while a player registers an account and is given its
# reward. Relaunched on the same data, the reward's gems are there exactly once with the mark that
# they were given, or not at all and the mark not set, and analytics has heard of them as often as
# they were given.
# slow: some dozens of launches of the game.
. "$journeys/../support/kill-each.sh"
printf 'map\n' | "$bin/zivoduv-drive" --data "$scratch/fresh" - >/dev/null

printf '%s\n' map 'tap btnSettings' 'tap btnLoginWithId' 'tap btnLoginWithCorvane' \
    'tap nameInputField' 'type Robin' 'tap emailInputField' 'type robin@example.org' \
    'tap passwordInputField' 'type long enough' 'tap btnSubmit' 'tap btnMailbox' 'until codeText' \
    'tap btnUseCode' 'tap btnSubmit' 'until completePage' 'tap btnSubmit' 'until Rewards' \
    'tap btnCollect' 'wait 3' map >"$scratch/register"
checkLogin() {
    local gems='expect record GameData /currency/currencies/0/count'
    local told='expect events cloud gems_sourced'
    # A claim not yet credited is on the way to the map, which this launch takes.
    case $(value GameData /hasGivenCvLoginReward) in
        true) printf 'map\n%s 40\n%s 1 a_custom_attrib_1 "login_successful"\n' "$gems" "$told" ;;
        false | null) printf 'map\n%s 30\n%s 0 a_custom_attrib_1 "login_successful"\n' "$gems" "$told" ;;
        *) echo 'the reward left no mark that can be read' ;;
    esac
}
killEach "$scratch/register" checkLogin
sayWalked
