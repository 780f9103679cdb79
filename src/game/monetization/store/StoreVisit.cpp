/*
 * Remembers which screen led to the store until a face is shown, then reports both. Signals set
 * the name ahead of time, and IAPUi calls Arrive for each face it shows.
 */
#include "game/monetization/store/StoreVisit.h"

#include "game/analytics/public/Analytics.h"
#include "game/analytics/public/ZAVEventsManager.h"
#include "game/core/monetization/AdSignals.h"
#include "game/persistence/entry/GameModule.h"

namespace corvane::monetization {

namespace {

// Asking for Me() creates the singleton, whose constructor makes the subscriptions.
const persistence::GameModule module({.name = "Store", .forceResolve = [] { StoreVisit::Me(); }});

}  // namespace

StoreVisit::StoreVisit() {
    SignalManager::Subscribe(this, &StoreVisit::Prepare);
    SignalManager::Subscribe<IapOpenScreenName>(
        this, [this](const IapOpenScreenName& screen) { screenName = screen.screenName; });
}

void StoreVisit::Prepare(const ui::StoreOpeningSignal& opening) {
    screenName = opening.screenName;
    autoScrollToAds = opening.scrollsToAds;
}

void StoreVisit::Arrive(StoreFace face) {
    shownFace = face;
    const bool isMain = face == StoreFace::Main;
    analytics::ZAVEventsManager::TriggerZAVButtonClickAnalytics(isMain ? "IAPMainStore"
                                                                       : "IAPMiniStore");
    // The name is used up here: a second face without a new name is reported with an empty one.
    analytics::SendFirebaseEvent(
        "Store_Visit", {{isMain ? "FullStore" : "MiniStore", std::exchange(screenName, {})}});
}

}  // namespace corvane::monetization
