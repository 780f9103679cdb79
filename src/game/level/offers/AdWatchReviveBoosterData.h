#pragma once

#include "game/persistence/level/BoosterSignals.h"
#include "game/persistence/remote/DataController.h"
#include "game/persistence/remote/FirebaseAsset.h"

namespace corvane::level {

struct AdWatchReviveBoosterRewardData {
    BoosterTypes boosterType = BoosterTypes::None;
    float value = 0;
    FIELDS(boosterType, value)
};

/// When a video may buy a lost level another go, and how much it buys.
class AdWatchReviveBoosterData : public persistence::FirebaseAsset {
    ASSET(AdWatchReviveBoosterData, FirebaseAsset, killSwitch, adWatchReviveBoosterRewardDatas,
          adPlacement, reappearanceLimitPerLevel, dailyLimit)

public:
    static Ref<AdWatchReviveBoosterData> Get() {
        return persistence::DataController<AdWatchReviveBoosterData>::Data();
    }

    /// The customers or seconds that a video is worth in place of this paid booster.
    float GetBoosterValue(BoosterTypes paidType) const;

    bool killSwitch = false;  ///< true turns the offer off
    std::vector<AdWatchReviveBoosterRewardData> adWatchReviveBoosterRewardDatas;
    std::string adPlacement;
    int reappearanceLimitPerLevel = 0;  ///< the losses within one attempt that get the offer
    int dailyLimit = 10;
};

}  // namespace corvane::level
