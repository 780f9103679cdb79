#pragma once

#include "game/core/states/StateEvent.h"

// The states of login, and the events that open them.
namespace corvane::account {

inline const flow::State kLoginWithIdState{"LoginWithId"};

inline const flow::Event kGameLoginFailedEvent{"GameLoginFailed"};
inline const flow::Event kShowConflictEvent{"ShowSaveConflict"};
inline const flow::Event kOpenLoginWithIdEvent{"OpenLoginWithId"};
inline const flow::Event kOpenCvLoginEvent{"OpenAccountLogin"};
inline const flow::Event kOpenSocialLoginEvent{"OpenSocialLogin"};

}  // namespace corvane::account
