#pragma once

#include <string>

#include "game/backend/public/Result.h"

namespace corvane::clans {

/// The "data" of a delivered answer of a clan function, or why there is none.
struct ClanAnswer {
    bool ok = false;
    engine::Json data;
    std::string error;  ///< for the log
    int faultCode = 0;  ///< the services' code of a refusal, 0 if none
    /// No answer came back: the services may have done it all the same.
    bool isLost = false;
    /// Why the call itself failed, before any function of the services ran; none if it did not.
    platform::CloudErrorCode callError{};
    backend::ErrorText message;  ///< what the player is told of a failure
};
using ClanAnswerAction = engine::Action<const ClanAnswer&>;

}  // namespace corvane::clans
