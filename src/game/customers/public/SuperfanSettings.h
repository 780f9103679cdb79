#pragma once

#include <optional>
#include <utility>

#include "game/core/level/LevelTypes.h"

namespace corvane::customers {

/// What the superfans' remote settings say of one superfan in a level.
struct SuperfanSettings {
    /// The first and the last place in the line of customers where it may come, from its row.
    std::optional<std::pair<int, int>> entries;
    /// How many customers its perk reaches.
    int affectedCustomers = 0;
    /// In a timed level it comes within this share of the line, in percent.
    std::optional<int> timedLevelPercent;
    /// In a tutorial's level it comes at this place at the earliest.
    std::optional<int> tutorialEntry;
    /// How long the patience of a customer whom the Beatboxer reached stands still.
    float beatboxerPauseSeconds = 0;
};

/// Where the customers read those settings. The owner of the superfans gives them, as a static of
/// its own .cpp: `const customers::SuperfanSettingsSource source(Read);`. Without one no superfan
/// has a perk, and each comes wherever a regular customer stands.
class SuperfanSettingsSource {
public:
    using Read = SuperfanSettings (*)(level::SuperfanType type);
    explicit SuperfanSettingsSource(Read read);

    static SuperfanSettings Of(level::SuperfanType type);
};

}  // namespace corvane::customers
