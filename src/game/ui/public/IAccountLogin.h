#pragma once

namespace corvane::ui {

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

}  // namespace corvane::ui
