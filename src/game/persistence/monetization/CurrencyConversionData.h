#pragma once

#include <cstdint>
#include <vector>

#include "engine/reflect/Fields.h"

namespace corvane::monetization {

/// How many coins a gem is worth.
struct CurrencyConversionData {
    struct Entry {
        std::uint32_t worldId = 0;
        std::uint32_t restaurantId = 0;
        int conversionFactor = 0;
        FIELDS(worldId, restaurantId, conversionFactor)
    };

    int defaultValue = 0;
    std::vector<Entry> premiumToGrindCurrencyConversionDetails;
    FIELDS(defaultValue, premiumToGrindCurrencyConversionDetails)
};

/// By the purchase data, for the restaurant that the player is in; at least 1.
int PremiumToGrindCurrencyConversionFactor();

}  // namespace corvane::monetization
