#include "platform/http/KeptRequest.h"

#include <algorithm>

#include "engine/support/Clock.h"
#include "engine/support/Crypto.h"
#include "engine/support/Format.h"
#include "engine/support/Random.h"
#include "engine/support/Strings.h"

namespace corvane::platform {
namespace {

/// Begins an id that holds the time it was made.
constexpr std::string_view kDatedId = "t";

/// The most requests of one kind that wait at once; an older one is then asked anew.
constexpr std::size_t kWaitingOfAKind = 16;

/// Where the ids keep this launch's count of the device's requests: an entry whose `id` is the tag
/// that the launch drew and whose `sent` is the number the next request gets, then the same of the
/// launch before, whose last answers the services forget once this launch tells them held. Kept
/// with the ids, it reaches the disk before any request that it numbers leaves.
constexpr std::string_view kCountKind = "#count";

/// Each launch draws a tag of its own, and numbers its requests on from the time it began, a
/// hundred a second: a device whose files went back to an older copy, or were copied to a second
/// device, never numbers a new request below those that the services have heard of already, which
/// they would refuse as answered. Counted here, it never goes back within the launch either.
struct Launch {
    std::string tag;
    std::int64_t next = 0;
};
/// 2026-01-01, in seconds of the Unix clock.
constexpr std::int64_t kFirstNumberedDay = 1767225600;
constexpr std::int64_t kNumbersASecond = 100;

Launch& ThisLaunch() {
    static Launch launch;
    if (launch.tag.empty()) {
        launch.tag = engine::ToHex(engine::Random::SecureBytes(kDeviceTagDigits / 2));
        const std::int64_t seconds = engine::Clock::UtcNow().UnixSeconds() - kFirstNumberedDay;
        launch.next = std::max<std::int64_t>(seconds, 0) * kNumbersASecond;
    }
    return launch;
}

KeptRequest::Store& Kept() {
    static WaitingRequests inMemory;
    static KeptRequest::Store store{[] { return inMemory; },
                                    [](const WaitingRequests& waiting) { inMemory = waiting; }};
    return store;
}

/// Answers taken in whose strikes wait for the step that saves what they bring: struck for the
/// game, which asks anew under another id, but still on the disk, so that a kill before that step
/// sends the request again under its id.
struct Held {
    std::string kind;
    WaitingRequest request;
};
std::vector<Held> held;
bool isWaitingForAStep = false;

/// The requests that wait, as the game sees them: without those whose answers are being taken in.
WaitingRequests Waiting() {
    WaitingRequests waiting = Kept().read();
    for (const Held& answered : held) {
        const auto ofKind = waiting.find(answered.kind);
        if (ofKind == waiting.end()) continue;
        std::erase_if(ofKind->second,
                      [&](const WaitingRequest& r) { return r.id == answered.request.id; });
        if (ofKind->second.empty()) waiting.erase(ofKind);
    }
    return waiting;
}

/// Keeps `waiting`, and on the disk those whose answers are being taken in too.
void Keep(WaitingRequests waiting) {
    for (const Held& answered : held) waiting[answered.kind].push_back(answered.request);
    Kept().write(waiting);
}

/// Writes the strikes held so far with the step that is about to be written.
void StrikeWithTheStep() {
    isWaitingForAStep = false;
    if (held.empty()) return;
    WaitingRequests waiting = Waiting();
    held.clear();
    Keep(std::move(waiting));
}

/// A new id that holds its time and its place among the device's requests, counted in `waiting`.
std::string NumberedId(WaitingRequests& waiting) {
    Launch& launch = ThisLaunch();
    std::vector<WaitingRequest>& count = waiting[std::string(kCountKind)];
    if (count.empty() || count.front().id != launch.tag) {
        std::vector<WaitingRequest> counts{{.id = launch.tag}};
        if (!count.empty() && count.front().id.size() == kDeviceTagDigits)
            counts.push_back(count.front());
        count = std::move(counts);
    }
    const std::int64_t number = launch.next++;
    count.front().sent = launch.next;
    return engine::Format("{0}-{1}{2}", KeptRequest::NewId(), launch.tag, number);
}

/// Below which number every request of a launch (this one's, or the one before, by its tag), as
/// the ids kept stand, has had its answer taken in: the least of those that wait, those being
/// taken in among them, or the launch's next number.
std::optional<std::int64_t> HeldBelow(const WaitingRequests& kept, const std::string& device) {
    const auto count = kept.find(std::string(kCountKind));
    if (count == kept.end()) return std::nullopt;
    const auto launch = std::ranges::find(count->second, device, &WaitingRequest::id);
    if (launch == count->second.end()) return std::nullopt;
    std::int64_t below = launch->sent;
    for (const auto& [kind, ofKind] : kept) {
        for (const WaitingRequest& request : ofKind) {
            const auto order = OrderOfRequest(request.id);
            if (order && order->device == device) below = std::min(below, order->number);
        }
    }
    return below;
}

/// Under the id, which a request sent anew never shares.
std::string FingerprintOf(const std::string& id, const std::string& asks) {
    return engine::ToHex(engine::Sha256(id + "\n" + asks));
}

}  // namespace

std::string KeptRequest::NewId() {
    const std::int64_t now = engine::Clock::UtcNow().UnixSeconds();
    return engine::Format("{0}{1}-{2}", kDatedId, now,
                          engine::ToHex(engine::Random::SecureBytes(16)));
}

std::optional<std::int64_t> KeptRequest::AgeOf(std::string_view id) {
    if (!id.starts_with(kDatedId)) return std::nullopt;
    id.remove_prefix(kDatedId.size());
    const auto made = engine::ParseInt64(id.substr(0, id.find('-')));
    if (!made) return std::nullopt;
    return std::max<std::int64_t>(engine::Clock::UtcNow().UnixSeconds() - *made, 0);
}

HttpHeaders KeptRequest::HeadersFor(const std::string& id) {
    HttpHeaders headers{{kRequestIdHeader, id}};
    if (const auto age = AgeOf(id)) headers.emplace_back(kRequestAgeHeader, std::to_string(*age));
    if (const auto order = OrderOfRequest(id)) {
        const WaitingRequests kept = Kept().read();
        if (const auto below = HeldBelow(kept, order->device))
            headers.emplace_back(kAnswersHeldHeader, std::to_string(*below));
        // This launch's requests tell the launch before's point too.
        const auto count = kept.find(std::string(kCountKind));
        if (count != kept.end() && count->second.size() > 1 &&
            count->second.front().id == order->device) {
            const std::string& earlier = count->second[1].id;
            if (const auto below = HeldBelow(kept, earlier))
                headers.emplace_back(kEarlierHeldHeader, earlier + std::to_string(*below));
        }
    }
    return headers;
}

std::string KeptRequest::IdFor(const std::string& kind, const std::string& asks,
                               const std::string& before) {
    WaitingRequests waiting = Waiting();
    std::vector<WaitingRequest>& ofKind = waiting[kind];
    for (const WaitingRequest& request : ofKind) {
        if (engine::SecretsMatch(request.asks, FingerprintOf(request.id, asks))) return request.id;
    }
    std::string fresh = before.empty() ? NumberedId(waiting) : before;
    ofKind.push_back({fresh, FingerprintOf(fresh, asks)});
    // A request that never had an answer and was never asked again is not waited for forever.
    if (ofKind.size() > kWaitingOfAKind) ofKind.erase(ofKind.begin());
    Keep(std::move(waiting));
    return fresh;
}

void KeptRequest::Answered(const std::string& kind, const std::string& id) {
    WaitingRequests waiting = Waiting();
    const auto ofKind = waiting.find(kind);
    if (ofKind == waiting.end()) return;
    if (std::erase_if(ofKind->second, [&](const WaitingRequest& r) { return r.id == id; }) == 0)
        return;
    if (ofKind->second.empty()) waiting.erase(ofKind);
    Keep(std::move(waiting));
}

void KeptRequest::TakeAnswer(const std::string& kind, const std::string& id,
                             const std::function<void()>& take) {
    const WaitingRequests waiting = Waiting();
    const auto ofKind = waiting.find(kind);
    const WaitingRequest* found = nullptr;
    if (ofKind != waiting.end()) {
        for (const WaitingRequest& request : ofKind->second) {
            if (request.id == id) found = &request;
        }
    }
    if (!found) return take();
    held.push_back({kind, *found});
    if (!isWaitingForAStep && Kept().beforeNextStep) {
        isWaitingForAStep = true;
        Kept().beforeNextStep(&StrikeWithTheStep);
    }
    const auto isHeld = [&](const Held& answered) { return answered.request.id == id; };
    try {
        take();
    } catch (...) {
        std::erase_if(held, isHeld);
        if (held.empty()) isWaitingForAStep = false;
        throw;
    }
    // Taken in by no step: what `take` saved alone was written before the strike.
    if (std::ranges::none_of(held, isHeld)) return;
    WaitingRequests after = Waiting();
    std::erase_if(held, isHeld);
    // The next answer asks again for a step of its own; this one finds nothing left to strike.
    if (held.empty()) isWaitingForAStep = false;
    Keep(std::move(after));
}

void KeptRequest::SendsAs(const std::string& id, const std::string& route, const std::string& body,
                          const std::string& player) {
    WaitingRequests waiting = Waiting();
    std::int64_t last = 0;
    WaitingRequest* found = nullptr;
    for (auto& [kind, ofKind] : waiting) {
        for (WaitingRequest& request : ofKind) {
            last = std::max(last, request.sent);
            if (request.id == id) found = &request;
        }
    }
    if (!found || !found->route.empty()) return;
    found->route = route;
    found->body = body;
    found->player = player;
    found->sent = last + 1;
    Keep(std::move(waiting));
}

bool KeptRequest::GoesAgain(const std::string& id) {
    for (const auto& [kind, ofKind] : Waiting()) {
        for (const WaitingRequest& request : ofKind) {
            if (request.id == id) return !request.route.empty() && !request.body.empty();
        }
    }
    return false;
}

std::vector<KeptRequest::Unanswered> KeptRequest::ToSendAgain() {
    std::vector<std::pair<std::int64_t, Unanswered>> found;
    for (const auto& [kind, ofKind] : Waiting()) {
        for (const WaitingRequest& request : ofKind) {
            if (request.route.empty() || request.body.empty()) continue;
            found.push_back(
                {request.sent, {kind, request.id, request.route, request.body, request.player}});
        }
    }
    std::ranges::stable_sort(found, {}, [](const auto& entry) { return entry.first; });
    std::vector<Unanswered> inOrder;
    for (auto& [sent, request] : found) inOrder.push_back(std::move(request));
    return inOrder;
}

std::vector<KeptRequest::Unanswered> KeptRequest::KeptWithoutWayAgain(std::string_view kinds) {
    std::vector<Unanswered> found;
    for (const auto& [kind, ofKind] : Waiting()) {
        if (!kind.starts_with(kinds)) continue;
        for (const WaitingRequest& request : ofKind) {
            if (request.route.empty()) found.push_back({kind, request.id, {}, {}, {}});
        }
    }
    return found;
}

void KeptRequest::KeepIn(Store store) { Kept() = std::move(store); }

}  // namespace corvane::platform
