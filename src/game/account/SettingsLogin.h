#pragma once

namespace corvane::account {

// What the settings screen knows of a login that is started from it.

/// The account's progress is being fetched.
struct FetchPlayFabDataFromSettings {};
struct DataFetchCompleteFromSettings {
    bool isSuccess = false;
};
/// The fetched progress is about to be loaded: running deliveries belong to the old one.
struct ResetUpgradeTimerSignal {};
/// The game has been loaded anew with it.
struct LoginSuccessFromSettings {};

/// The service behind the save-progress button. Without one, the button is not shown.
class IAccountLogin {
public:
    virtual ~IAccountLogin() = default;

    /// Whether the player is logged in with a social or a publisher account.
    virtual bool HasAccount() const = 0;
    /// Whether remote settings switch on either kind of login.
    virtual bool IsLoginEnabled() const = 0;
    virtual void ReadyToStartMainGame() = 0;
};

}  // namespace corvane::account
