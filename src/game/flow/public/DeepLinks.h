#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/core/Core.h"

namespace corvane::flow {

/// A link's path and the event that opens its screen.
struct DeepLink {
    std::string path;
    std::string event;
    FIELDS(path, event)
};

/// The links into a feature's screens, in its own content, for notifications, quests and offers
/// to follow; the game knows all of them merged:
///
///     {"$type": "DeepLinks", "links": [{"path": "open_postcards", "event": "OpenPostcards"}]}
class DeepLinks : public Asset {
    ASSET(DeepLinks, Asset, links)

public:
    /// The event of a link (what precedes its "?"), or empty for a path that no content knows.
    static std::string EventOf(std::string_view link);

    void Check(ContentReport& report) override;

    std::vector<DeepLink> links;
};

/// Follows a link by raising its event; false for a path that no content knows.
bool NavigateTo(std::string_view link);

}  // namespace corvane::flow
