#pragma once

#include "game/persistence/remote/FirebaseAsset.h"

namespace corvane::economy {

/// Whether each world has coins of its own.
class WorldCurrencyData : public persistence::FirebaseAsset {
    ASSET(WorldCurrencyData, FirebaseAsset, canShowWorldWiseCurrency)

public:
    bool canShowWorldWiseCurrency = false;
};

}  // namespace corvane::economy
