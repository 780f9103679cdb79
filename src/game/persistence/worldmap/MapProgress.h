#pragma once

#include "game/core/Core.h"
#include "game/persistence/records/WorldWiseRestaurantMappings.h"

namespace corvane::worldmap {

/// The mapping table in force. Ask each time.
Shared<persistence::WorldWiseRestaurantMappings> Table();

/// A restaurant by its world and its position there, counted from 1, and the player's way in it.
struct Place {
    /// World 0 if the table does not list the id.
    static Place WithId(unsigned restaurantId);
    static Place Current();
    static Place LastUnlocked();

    /// The global id; 0 if the table does not list it.
    unsigned Id() const;
    /// "W1R2".
    std::string Label() const;
    bool IsLocked() const;
    bool IsDownloaded() const;
    /// The level to play next.
    int Level() const;
    /// The level at which its story was last advanced; 0 before its opening scene.
    int NarrativeId() const;

    /// The level up to which the player has seen its progress animated.
    int ShownLevel() const;
    void SetShownLevel(int level) const;
    /// Keeps the shown level from running ahead, and starts a first visit with nothing to catch up.
    void RepairShownLevel() const;

    bool operator==(const Place&) const = default;

    unsigned world = 1;
    unsigned position = 1;
};

/// Whether a world is unlocked, or near enough to be previewed.
bool CanSeeWorld(unsigned world);

}  // namespace corvane::worldmap
