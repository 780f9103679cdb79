#pragma once

// The states of login, and the events that open them.
namespace corvane::account {

inline constexpr char kLoginWithIdState[] = "LoginWithId";

inline constexpr char kGameLoginFailedEvent[] = "GameLoginFailed";
inline constexpr char kShowConflictEvent[] = "ShowSaveConflict";
inline constexpr char kOpenLoginWithIdEvent[] = "OpenLoginWithId";
inline constexpr char kOpenCvLoginEvent[] = "OpenAccountLogin";
inline constexpr char kOpenSocialLoginEvent[] = "OpenSocialLogin";

}  // namespace corvane::account
