#pragma once

#include "game/persistence/level/BoosterSignals.h"
#include "game/persistence/remote/DataController.h"
#include "game/persistence/remote/FirebaseAsset.h"

namespace corvane::level {

struct BoosterLevelUnlockData {
    BoosterTypes boosterType = BoosterTypes::None;
    unsigned restaurantUnlock = 0;  ///< a restaurant id
    unsigned levelUnlock = 0;
    unsigned defaultCount = 0;   ///< the starting stock
    std::string ftuePlayerPref;  ///< the preference that its tutorial sets to 1
    bool IsCollected = false;    ///< the starting stock was granted in this run
    FIELDS(boosterType, restaurantUnlock, levelUnlock, defaultCount, ftuePlayerPref, IsCollected)
};

/// Where each booster opens, and what comes with it. A type without an entry stays locked.
class GameBoosterUnlockData : public persistence::FirebaseAsset {
    ASSET(GameBoosterUnlockData, FirebaseAsset, boosterLevelUnlockDataArray)

public:
    static Ref<GameBoosterUnlockData> Get() {
        return persistence::DataController<GameBoosterUnlockData>::Data();
    }

    /// The first entry of the type, or an empty one.
    BoosterLevelUnlockData EntryOf(BoosterTypes type) const;
    /// Whether the level that the player is about to play is the one that opens it.
    bool IsThisBoosterUnlockLevel(BoosterTypes type) const;
    bool IsBoosterUnlocked(BoosterTypes type) const;
    bool IsFTUEComplete(BoosterTypes type) const;
    void SetCollected(BoosterTypes type);

    std::vector<BoosterLevelUnlockData> boosterLevelUnlockDataArray;
};

}  // namespace corvane::level
