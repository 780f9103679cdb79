# A phone and a tablet share one account: the save follows the login, either side of a conflict can
# be kept, a server that dies during a restore costs nothing, and neither does logging out.
. "$journeys/../support/two-devices.sh"
phoneWithAccount

on tablet <<END
$openAccount
tap btnLoginWithCorvane
tap clickToLoginButton
tap emailInputField
type robin@example.org
shot account-login.png
tap btnSubmit
tap btnMailbox
tap passwordInputField
type long enough
shot account-mailbox-locked.png
tap btnUnlock
tap btnUseCode
tap btnSubmit
until LoadingScreen
map
expect record GameData $level 3
$(win 3)
wait 151
expect cloud GameData $level 4
END

# The server dies between the player's choice and the download.
{
    printf 'until SaveConflict 30\nwait 1\nshot account-conflict.png\nshot %s\n' "$scratch/asked.png"
    for _ in $(seq 1200); do [ -e "$scratch/asked.png" ] && break || sleep 0.1; done
    killOwn -KILL $server
    printf 'tap btnUseServer\nuntil not Initialization 30\nwait 5\nexpect record GameData %s 3\n' $level
} | on phone
serve

on phone <<END
until SaveConflict 30
expect cloud GameData $level 4
expect text Level 4
tap btnUseServer
map
expect record GameData $level 4
$(win 4)
wait 151
END

on tablet <<END
until SaveConflict 30
expect cloud GameData $level 5
tap btnUseLocal
map
expect cloud GameData $level 4

# Logging out brings the tablet's own save back, but only after the account has the last level won.
$(win 4)
$openAccount
tap btnLogoutCorvane
tap btnYes
until LoadingScreen
map
expect record GameData $level 1
END

on phone <<END
until SaveConflict 30
expect cloud GameData $level 5
END
sayWalked
