#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/reflect/Fields.h"
#include "platform/http/HttpMessage.h"

namespace corvane::platform {

/// A request that waits for its answer: its id, and a fingerprint of what it asks under it.
struct WaitingRequest {
    std::string id;
    std::string asks;
    /// What sends it again as it first went, where and with what; none for a request that only
    /// its own feature sends again (one before any session), and no body for one that held a
    /// password. An earlier version kept neither.
    std::string route;
    std::string body;
    std::string player;  ///< whose session it went under: it goes again under no other
    /// When it first went with its route, among the others: they go again in that order.
    std::int64_t sent = 0;
    FIELDS(id, asks, route, body, player, sent)
};
/// The requests that wait for their answers, by kind (as their paths name them).
using WaitingRequests = std::map<std::string, std::vector<WaitingRequest>>;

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
    /// What names a request sent under `id`. Under an id that `IdFor` made, it tells too below
    /// which number every request of this device has had its answer taken in and saved
    /// (`kAnswersHeldHeader`): the requests that still wait, and those whose answers are being
    /// taken in, stand at or above it; and the same of the launch before (`kEarlierHeldHeader`).
    /// The request leaves only once the ids are on the disk, so the services never hear of an
    /// answer held that a kill could still take away.
    static HttpHeaders HeadersFor(const std::string& id);

    /// The one place the device keeps the ids of requests that wait for their answers: a request
    /// before any session (an account's register, a social login), a cloud call, a feature's
    /// report that waits in its own record (trophies). Its id is kept with a fingerprint of what it
    /// asks until an answer arrives; the same request asked again carries it again, after a
    /// relaunch too, and another request of its kind gets an id of its own. `kind` names the
    /// request, as its path does; `asks` is what it asks, in the clear (it is kept only as a
    /// fingerprint). `before` is an id that the request was sent under before it waited here (kept
    /// by an older version), which it keeps.
    static std::string IdFor(const std::string& kind, const std::string& asks,
                             const std::string& before = {});
    /// Any answer, a refusal too: the same request asked again is a new one.
    static void Answered(const std::string& kind, const std::string& id);
    /// `Answered`, for an answer that `take` hands to its feature: the same request asked again
    /// from within `take` is a new one at once, but the disk holds the id until the first step that
    /// `take` ends with something saved, and the strike is written in that step; with none, after
    /// `take`, behind what it saved alone. So a kill before what the answer brings is on the disk
    /// leaves the request waiting, whatever `take` sent meanwhile, and it goes again under its id.
    static void TakeAnswer(const std::string& kind, const std::string& id,
                           const std::function<void()>& take);

    /// Keeps with the request that waits under `id`, of whatever kind, what sends it again: the
    /// first time it goes, so that a relaunch or the network back sends it as it went. Nothing
    /// for an id that nothing waits under. With no `body` (one that held a password), it goes
    /// again only when its own form asks it again.
    static void SendsAs(const std::string& id, const std::string& route, const std::string& body,
                        const std::string& player);
    /// Whether the request that waits under `id` has what sends it again: once it has gone, it
    /// goes again by `Cloud::SendKeptAgain`, and by nothing else.
    static bool GoesAgain(const std::string& id);
    /// A request that waits with what sends it again.
    struct Unanswered {
        std::string kind;
        std::string id;
        std::string route;
        std::string body;
        std::string player;
    };
    /// Those waiting, in the order they first went.
    static std::vector<Unanswered> ToSendAgain();
    /// Those of the kinds that begin with `kinds` that an earlier version kept without what sends
    /// them again: only their fingerprints, so that they can never go again as they went.
    static std::vector<Unanswered> KeptWithoutWayAgain(std::string_view kinds);

    /// Where `IdFor` keeps them: the game keeps them in a record of their own, and until it says
    /// so they are kept in memory.
    struct Store {
        std::function<WaitingRequests()> read;
        std::function<void(const WaitingRequests&)> write;
        /// Runs its action inside the next step that saves something, as that step is about to be
        /// written, so that what the action writes is that step's own.
        std::function<void(std::function<void()>)> beforeNextStep = nullptr;
    };
    static void KeepIn(Store store);
};

}  // namespace corvane::platform
