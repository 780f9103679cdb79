#pragma once

#include <string>
#include <vector>

#include "engine/reflect/Enum.h"
#include "engine/reflect/Fields.h"

namespace corvane::persistence {

ENUM(BoosterTypes, None = 0, InstantCook = 7, BurnProof = 8, PriceDoubler = 9, Chocoberry = 11,
     BoomBox = 12, SecondChance = 13, ExtraCustomerPremium = 14, ExtraTimePremium = 15,
     SecondChanceAd = 16, ExtraCustomerPremiumAd = 17, ExtraTimePremiumAd = 18,
     InfiniteInstantCook = 19, InfiniteBurnProof = 20, InfinitePriceDoubler = 21);

/// For analytics: "pre_game_booster_", and "pre_game_booster_instantcook".
std::string GetBoosterTypeAttribute(BoosterTypes type);
std::string CreateBoosterNameAttribute(BoosterTypes type);

/// The stock of one booster.
struct BoosterData {
    BoosterTypes type = BoosterTypes::None;
    int count = 0;
    bool isFtueShown = false;
    /// Of the count, those lent for the level about to start (an endless booster's free one): its
    /// activation takes them back, and a launch takes back any that a kill left.
    int lent = 0;
    FIELDS(type, count, isFtueShown, lent)
};

/// The boosters held, grouped by when they are used. The `Try` functions answer null for a type of
/// no group or with no entry; their pointers are for immediate use.
struct Boosters {
    std::vector<BoosterData>* TryGetList(BoosterTypes type);
    BoosterData* TryGetBoosterData(BoosterTypes type);
    BoosterData* TryAddBooster(const BoosterData& booster);
    BoosterData* TryReplaceBoosterData(BoosterData booster);
    /// An empty stock stays at zero.
    BoosterData* TryDeductBooster(BoosterTypes type);
    std::string GetBoosteersStringForAnalytics() const;

    std::vector<BoosterData> inGame;
    std::vector<BoosterData> preGame;
    std::vector<BoosterData> postGame;
    std::vector<BoosterData> postGameAd;
    FIELDS(inGame, preGame, postGame, postGameAd)
};

}  // namespace corvane::persistence
