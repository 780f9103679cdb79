# The answers that an account's register, its code and a social login lose on the way back, after
# the services did the work. The player is told that no answer came and that trying again counts
# once, and tries again, after a relaunch too: the services answer as the first time, so the
# account is the one the first register made, its code is verified once, and the social login made
# one token.
. "$journeys/../support/lossy-services.sh"
on() { "$bin/zivoduv-drive" --data "$scratch/ann" --services "$1" -; }
stored() { python3 -c 'import sqlite3, sys; print(sqlite3.connect(sys.argv[1]).execute(sys.argv[2]).fetchone()[0])' "$scratch/services/services.db" "$1"; }
form=$'map\ntap btnSettings\ntap btnLoginWithId\ntap btnLoginWithCorvane\ntap nameInputField\ntype Robin\ntap emailInputField\ntype robin@example.org\ntap passwordInputField\ntype long enough\ntap btnSubmit'

lose register:drop
on "$lossy" <<END
tutorials seen
$form
until btnOk
wait 0.6
shot account-lost-register.png
expect text "No answer yet. Check your connection and try again: it still counts only once."
END
made=$(stored "SELECT id FROM accounts")
test -n "$made" || { echo "the services made no account"; exit 1; }

# Relaunched, the same register: the same account. Its code's answer is lost too, and the code
# sent again is verified.
lose verifyOtp:drop
on "$lossy" <<END
$form
tap btnMailbox
tap btnUseCode
tap btnSubmit
until btnOk
expect text "No answer yet. Check your connection and try again: it still counts only once."
tap btnOk
tap btnSubmit
until completePage
tap btnSubmit
until Rewards
END
test "$(stored "SELECT count(*) FROM accounts")" = 1 || { echo "accounts: $(stored "SELECT count(*) FROM accounts")"; exit 1; }
test "$(stored "SELECT id FROM accounts WHERE isVerified = 1")" = "$made" || { echo "the verified account is not the one first made ($made)"; exit 1; }

lose login:drop
on "$lossy" <<END
map
tap btnSettings
tap btnLoginWithId
tap btnLoginWithFacebook
tap nameInputField
type Robin
tap passwordInputField
type secret
tap btnSocialLogin
until btnOk
expect text "No answer yet. Check your connection and try again: it still counts only once."
tap btnOk
tap btnSocialLogin
until btnLogoutFacebook
END
test "$(stored "SELECT count(*) FROM socialTokens")" = 1 || { echo "social tokens: $(stored "SELECT count(*) FROM socialTokens")"; exit 1; }
echo "lost answers of a register, a code and a social login: one account ($made), verified once; one social token"
answersLost
sayWalked
