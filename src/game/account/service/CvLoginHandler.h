#pragma once

#include "game/account/service/YRApi.h"
#include "game/core/Core.h"

namespace corvane::account {

/// The player's account: the requests that register and prove it, and what the device remembers of
/// it, enciphered. The address and the id are mirrored to the player's cloud data.
class CvLoginHandler : public Singleton<CvLoginHandler> {
public:
    using Text = const std::string&;

    CvLoginHandler();

    static bool IsValidEmail(Text address);

    static void RegisterPlayer(Text name, Text email, Text password, YRApi::Callback callback);
    /// The first code of the account that a registration has just made.
    static void SendOtp(Text email, Text cvId, YRApi::Callback callback);
    static void VerifyOtp(Text referenceId, Text otp, YRApi::Callback callback);
    static void SendLoginOtp(Text email, YRApi::Callback callback);
    static void VerifyLoginOtp(Text referenceId, Text otp, YRApi::Callback callback);
    /// The simulated mailbox. The password is only needed on a device that is new to the account.
    static void ReadMailbox(Text email, Text password, YRApi::Callback callback);

    /// These are empty if nothing is stored, or the key has changed since.
    static std::string PlayerName();
    static std::string EmailId();
    static std::string CvId();
    static void SetPlayerName(Text name);

    /// Remembers an account whose code was accepted, and logs in to the backend with it.
    void LogInWith(Text cvId, Text email, bool rememberMe);
    /// Whether later launches are to log in with that account too.
    bool RememberMeTicked() const { return rememberMeTicked; }

private:
    void WriteToCloud();
    void ReadFromCloud();

    bool isCloudWriteDue = false;
    bool rememberMeTicked = false;
};

}  // namespace corvane::account
