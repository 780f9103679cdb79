#pragma once

#include <optional>
#include <string>

#include "game/core/Core.h"
#include "game/monetization/iap/IAPData.h"
#include "game/ui/public/HudSignals.h"

namespace corvane::monetization {

/// Where the player comes to the store from, and what of it they see.
struct StoreVisit : Singleton<StoreVisit> {
    StoreVisit();

    /// For the next opening. One that asks for the ads opens on the main face.
    void Prepare(const ui::StoreOpeningSignal& opening);
    /// Reports a face that has come into view, and forgets where the player came from.
    void Arrive(StoreFace face);

    std::string screenName;
    bool autoScrollToAds = false;
    /// None while the store is closed.
    std::optional<StoreFace> shownFace;
};

}  // namespace corvane::monetization
