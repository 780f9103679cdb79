#pragma once

#include <optional>
#include "game/core/Core.h"
#include "game/core/states/StateEvent.h"
#include "game/core/states/WorldMapStateManager.h"
#include "game/persistence/tutorials/Story.h"
#include "game/persistence/worldmap/MapProgress.h"
#include "game/persistence/worldmap/MilestoneData.h"
#include "game/tutorials/public/NarrativeData.h"
#include "game/tutorials/public/StorySource.h"

namespace corvane::tutorials {

/// Opens the narration screen on the scene that `NarrationDataResolver` names.
inline const flow::Event kOpenNarrativeEvent{"OpenNarrative"};

/// Tells the next narration screen where its story comes from.
struct NarrationDataResolver : Singleton<NarrationDataResolver> {
    INarrationDataController* NarrationDataController = nullptr;
    bool NeedBackground = false;
};

/// The restaurants' stories, and the milestones that they make on the map.
class NarrativeDataController : public Singleton<NarrativeDataController>,
                                public INarrationDataController {
public:
    using Milestones = std::vector<worldmap::MilestoneData>;

    std::optional<NarrativeData> GetCurrentNarrativeData() override;
    /// Opens the narration screen on the due scene.
    void OpenNarrative();
    /// Marks the due scene as seen, and makes its reward the player's and shows it, by `later` from
    /// the map's chain.
    void FinishNarrative(const flow::LaterShow& later = {});

    /// Empty for a restaurant that has none. Valid until another world's is asked for.
    const std::vector<NarrativeData>& StoryOf(worldmap::Place restaurant);
    Milestones GetMilestoneData(worldmap::Place restaurant);
    bool IsNarrativeFinishedForRestaurant(worldmap::Place restaurant);

private:
    WorldData worldData;
};

}  // namespace corvane::tutorials
