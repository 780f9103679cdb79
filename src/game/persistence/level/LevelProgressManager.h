#pragma once

#include "game/persistence/level/ProgressSignals.h"
#include "game/persistence/records/WorldWiseRestaurantMappings.h"

namespace corvane::level {

/// The player's way through worlds, restaurants and levels, kept in the main record.
///
/// `restaurant` is a place within its world, counted from 1; a `restaurantId` is unique in the
/// game. A restaurant's level is the next one to play there.
class LevelProgressManager {
public:
    using Mappings = persistence::WorldWiseRestaurantMappings;

    static unsigned GetCurrentWorld();
    static unsigned GetCurrentRestaurant();
    static unsigned GetLevel() { return GetLevel(GetCurrentWorld(), GetCurrentRestaurant()); }
    static unsigned GetLevel(unsigned world, unsigned restaurant);
    static unsigned GetNarrativeId() {
        return GetNarrativeId(GetCurrentWorld(), GetCurrentRestaurant());
    }
    static unsigned GetNarrativeId(unsigned world, unsigned restaurant);

    static unsigned GetLastUnlockedWorld();
    /// A restaurant id.
    static unsigned GetLastUnlockedRestaurant();
    // used by the deep links
    static unsigned GetLastUnlockedRestaurantByWorld(unsigned world);
    static bool IsRestuarantUnlocked(unsigned world, unsigned restaurant);
    static std::vector<persistence::LevelProgressDetails> AllUnlockedRestaurantsData();

    /// The table of worlds and restaurants, for all that is not asked below.
    static Shared<Mappings> Mapping();
    /// These give 0 for what the table lacks.
    static unsigned GetRestaurantId(unsigned world, unsigned restaurant);
    static unsigned GetRestaurantIndex(unsigned restaurantId);
    static unsigned GetCurrentRestaurantId() {
        return GetRestaurantId(GetCurrentWorld(), GetCurrentRestaurant());
    }

    /// Whether this level opens a restaurant that is not open yet.
    static Mappings::Verdict CanUnlockNextRestaurant(unsigned world, unsigned restaurant,
                                                     unsigned level);
    /// The same where the player is, or with `addOne` would be after a win.
    static Mappings::Verdict CanUnlockNextRestaurant(bool addOne);

    // Each of these unlocks what it can, saves, and invokes `LevelUpdatedSignal`.
    static void IncrementLevel();
    static void SetLevel(unsigned level);
    /// The story before the current level, or the next, has been told.
    static void SetNarrativeId() { SetNarrativeIdTo(GetLevel()); }
    static void IncrementNarrativeId() { SetNarrativeIdTo(GetLevel() + 1); }
    static void UpdateRestaurant(unsigned world, unsigned restaurant,
                                 bool canTriggerRestaurantSelectSignal);
    /// Opens the restaurant if it is not open yet.
    static void UpdateProgressData(unsigned world, unsigned restaurant);

private:
    static void SetNarrativeIdTo(unsigned narrativeId);
    static void DidUpdateLevel(persistence::LevelProgressDetails details);
    static std::optional<WorldRestaurant> UnlockNext(
        const persistence::LevelProgressDetails& details);
    static void CanDownloadRestaurant(const persistence::LevelProgressDetails& details);
};

}  // namespace corvane::level
