#pragma once

#include <string>

namespace corvane::platform {

/// A request that changes something on the services before any session, such as an account's
/// register or a social login, which no player's record can wait for. Its id (`X-Request-Id`) is
/// kept on the device with a fingerprint of what it asks until an answer arrives: the same request
/// sent again, after its answer was lost or the game was killed, carries the same id, and the
/// services answer it as the first time; another request of its kind gets an id of its own.
struct KeptRequest {
    /// `kind` names the request, as its path does; `asks` is what it asks, in the clear, as the
    /// player gave it (it is kept only as a fingerprint).
    static std::string IdFor(const std::string& kind, const std::string& asks);
    /// Any answer, a refusal too: the next request of its kind is a new one.
    static void Answered(const std::string& kind, const std::string& id);
};

}  // namespace corvane::platform
