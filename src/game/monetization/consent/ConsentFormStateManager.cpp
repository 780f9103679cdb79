#include "engine/support/Preferences.h"
#include "game/analytics/public/Outlets.h"
#include "game/core/network/InternetChecker.h"
#include "game/core/states/StateManager.h"
#include "game/persistence/records/Settings.h"
#include "game/ui/public/PlayerAge.h"
#include "platform/ads/Consent.h"
#include "platform/http/Network.h"

namespace corvane::monetization {
namespace {

using platform::Consent;
using platform::ConsentStatus;

constexpr char kConsentGivenKey[] = "ConsentGiven";

void PassOnAnswer() {
    Preferences::SetInt(kConsentGivenKey, 1);
    const bool hasRefused = Consent::Status() == ConsentStatus::Required;
    // A child needs no form, and the attribution service may share nothing of theirs either.
    analytics::kAttributionLog.Write("$limit_data_sharing",
                                     Json::Object({{"limit", hasRefused || ui::IsChild()}}));
    persistence::settingsRecord->personalisedAdsStatus = !hasRefused && !ui::IsChild();
    persistence::settingsRecord.Save();
}

/// With no answer, no ad is chosen for the player until the form is answered.
void KeepAdsImpersonal() {
    persistence::settingsRecord->personalisedAdsStatus = false;
    persistence::settingsRecord.Save();
}

/// Asks for consent to ads, once. After an error the game goes on, and asks at the next launch.
/// With the network gone, the launch waits for it as the splash does, and then asks: only where
/// the game may be played offline does it go on without the form.
class ConsentFormStateManager : public flow::StateManager {
    COMPONENT(ConsentFormStateManager, StateManager, nextEvent)

    void Enter(const flow::StateEvent& event) override {
        StateManager::Enter(event);
        if (Preferences::GetInt(kConsentGivenKey) == 1) return Raise(nextEvent);
        Ask();
    }

    void Ask() {
        Consent::Request(ui::IsChild(), {this, &ConsentFormStateManager::OnConsentComplete});
    }

    void OnConsentComplete(const std::string& error) {
        if (error.empty()) {
            PassOnAnswer();
        } else {
            Log::Warning("Consent", "Consent :: " + error);
            if (IsOutOfReach()) {
                StartRoutine(AskOnceReachable());
                return;
            }
            KeepAdsImpersonal();
        }
        Raise(nextEvent);
    }

    static bool IsOutOfReach() {
        return !platform::Network::IsReachable() && !core::InternetChecker::KillSwitch();
    }

    Routine AskOnceReachable() {
        co_await Until([] { return !IsOutOfReach(); });
        Ask();
    }

    flow::EventName nextEvent;
};

REGISTER(ConsentFormStateManager);

}  // namespace
}  // namespace corvane::monetization
