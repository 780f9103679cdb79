#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/tutorials/public/NarrativeData.h"

namespace corvane::tutorials {

/// A source of story scenes for the narration screen.
class INarrationDataController {
public:
    virtual ~INarrationDataController() = default;
    /// The scene that is due now, if one is.
    virtual std::optional<NarrativeData> GetCurrentNarrativeData() = 0;
    /// The screen has closed on the scene, played through or skipped.
    virtual void OnNarrationClosed() {}
};

/// Opens the narration screen, over the screen now shown, on the scene that `source` has due,
/// with no restaurant behind it. The source must outlive the screen.
void TellStory(const Component& from, INarrationDataController& source);

/// What keeps each line of a scene from being played, as "<key> <fault>"; empty if none does.
std::vector<std::string> SceneFaults(const NarrativeData& scene);

}  // namespace corvane::tutorials
