#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/http/HttpMessage.h"

namespace corvane::platform {

/// The id of a request that changes something on the services (`X-Request-Id`), kept with what
/// waits for its answer until that is saved: the same request sent again, after its answer was
/// lost or the game was killed, carries the same id, and the services answer it as the first time
/// and do nothing twice. An id holds the time it was made, so that each send says how old the
/// request is (`X-Request-Age`): one older than the services keep answers for is refused
/// (`RequestTooOld`) rather than counted again, and what waits for it drops it.
struct KeptRequest {
    static std::string NewId();
    /// How many seconds ago an id of `NewId` was made; none for an id of another kind.
    static std::optional<std::int64_t> AgeOf(std::string_view id);
    /// What names a request sent under `id`.
    static HttpHeaders HeadersFor(const std::string& id);

    /// For a request before any session, such as an account's register or a social login, which
    /// no player's record can wait for: its id is kept on the device with a fingerprint of what it
    /// asks until an answer arrives; another request of its kind gets an id of its own. `kind`
    /// names the request, as its path does; `asks` is what it asks, in the clear, as the player
    /// gave it (it is kept only as a fingerprint).
    static std::string IdFor(const std::string& kind, const std::string& asks);
    /// Any answer, a refusal too: the next request of its kind is a new one.
    static void Answered(const std::string& kind, const std::string& id);
};

}  // namespace corvane::platform
