/*
 * Numbers the failures and carries them in ErrorInfo as plain integers, which Is compares with a
 * code again.
 */
#pragma once

#include "game/backend/public/BackendTypes.h"

namespace corvane::account {

/// The failures that login and cloud save detect by themselves.
enum class ErrorCodes {
    Unknown = 1000,
    NoInternet,
    PlatformNotSupported,
    AlreadyInProgress,
    NotImplemented,
    // Only the first code of a group is numbered and the rest count up, so DataNotFetched is 1104.
    // A code inserted mid-group shifts those after it.
    DataMissing = 1101,
    DataInvalid,
    NothingToUpload,
    DataNotFetched,
    LinkFailed = 1201,
    EmptyToken,
    InvalidToken,
    AppleNotActivated,
    SocialLoginFailed = 2001,
    AppleLoginFailed,
    NotExecuted = 3001,
};

backend::ErrorInfo GetErrorInfoForTheCode(ErrorCodes code, const std::string& customMessage = {},
                                          engine::Json errorDetail = {});

inline bool Is(const backend::ErrorInfo& error, auto code) {
    return error.Error == static_cast<int>(code);
}

}  // namespace corvane::account
