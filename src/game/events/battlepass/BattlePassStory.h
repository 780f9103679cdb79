#pragma once

// Each event's story scenes: one is due at the start of the event, others as milestones pass.

#include "game/core/Core.h"
#include "game/tutorials/public/StorySource.h"

namespace corvane::battlepass {

/// One event's scenes, laid out as a world's story: the first restaurant's are the event's.
class BPNarrationText : public Asset {
    ASSET(BPNarrationText, Asset, worldId, restaurantData)

public:
    void Check(ContentReport& report) override;

    unsigned worldId = 0;
    std::vector<tutorials::RestaurantData> restaurantData;
};

/// Answers the scene due in the current event: of those whose trigger level is reached (0 before
/// the first milestone, else the milestone reached plus one), the one after the last played.
class BPNarrationDataController : public Singleton<BPNarrationDataController>,
                                  public tutorials::INarrationDataController {
public:
    std::optional<tutorials::NarrativeData> GetCurrentNarrativeData() override;
    /// Counts the scene as played, skipped or not.
    void OnNarrationClosed() override;
};

}  // namespace corvane::battlepass
