#include "game/core/states/StateManager.h"
#include "game/monetization/ads/AdsController.h"
#include "game/monetization/placements/Placements.h"

namespace corvane::monetization {
namespace {

/// Lies on the way from a won level to the map, and now and then shows an ad there. The win was
/// counted in its own grant; here only a shown ad starts the count again.
class InterstitialAdsStateManager : public flow::StateManager {
    COMPONENT(InterstitialAdsStateManager, StateManager, interstitialAdCompleteEvent)

    void Enter(const flow::StateEvent& event) override {
        StateManager::Enter(event);
        if (!InterstitialAdsDataHandler::IsAdsAvailable()) return Leave(false);
        InterstitialAdsController::Me().ShowAd({.OnFailure = {this, [this] { Leave(false); }},
                                                .OnAdClosed = {this, [this] { Leave(true); }}});
    }

    void Leave(bool wasAdShown) {
        if (wasAdShown) InterstitialAdsDataHandler::OnAdWatchComplete();
        Raise(interstitialAdCompleteEvent);
    }

    flow::EventName interstitialAdCompleteEvent;
};

REGISTER(InterstitialAdsStateManager);

}  // namespace
}  // namespace corvane::monetization
