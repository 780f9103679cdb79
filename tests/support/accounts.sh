# For journeys with an account: sourced. `register` prints the taps that make Robin's account from
# the account screen, with the code from the mailbox.
register() {
    printf '%s\n' 'tap btnLoginWithCorvane' 'tap nameInputField' 'type Robin' 'tap emailInputField' \
        'type robin@example.org' 'tap passwordInputField' 'type long enough' 'tap btnSubmit' \
        'tap btnMailbox' 'tap btnUseCode' 'tap btnSubmit' 'until completePage' 'tap btnSubmit' \
        'until Rewards'
}
