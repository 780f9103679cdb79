#pragma once

#include "game/persistence/remote/FirebaseAsset.h"

namespace corvane::monetization {

struct PreRegData {
    std::string skuID;  ///< the store's product for those who pre-registered
    std::string rewardID;
    FIELDS(skuID, rewardID)
};

/// What players who pre-registered for the game are thanked with.
class PreRegConfigData : public persistence::FirebaseAsset {
    ASSET(PreRegConfigData, FirebaseAsset, preRegData)

public:
    void Check(ContentReport& report) override;

    PreRegData preRegData;
};

}  // namespace corvane::monetization
