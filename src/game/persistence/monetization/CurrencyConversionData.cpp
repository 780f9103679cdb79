/*
 * Asks for the purchase config on each call and looks for an entry for the player's current world
 * and restaurant, with the config's default as the fallback.
 */
#include "game/persistence/monetization/CurrencyConversionData.h"

#include <algorithm>

#include "game/persistence/configdownloads/ConfigDataAsset.h"
#include "game/persistence/records/GameData.h"

namespace corvane::monetization {

namespace {

struct ConversionSection {
    CurrencyConversionData currencyConversionData;
    FIELDS(currencyConversionData)
};

}  // namespace

int PremiumToGrindCurrencyConversionFactor() {
    const CurrencyConversionData data =
        persistence::LoadConfigFromResources<ConversionSection>("ConfigSOs/IAP/IAPData")
            .currencyConversionData;
    const persistence::Progress& progress = persistence::gameDataRecord->progress;
    for (const auto& entry : data.premiumToGrindCurrencyConversionDetails) {
        // A factor of zero or below counts as no entry, so the search goes on.
        if (entry.worldId == progress.currentWorld &&
            entry.restaurantId == progress.currentRestaurant && entry.conversionFactor > 0) {
            return entry.conversionFactor;
        }
    }
    // A default of 0 becomes 1, so a result is positive on both paths.
    return std::max(data.defaultValue, 1);
}

}  // namespace corvane::monetization
