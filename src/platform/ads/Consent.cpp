/*
 * Asks for consent on a simulated form and keeps the outcome in the preferences. Request checks
 * the network first, then settles the players who need no form, and otherwise lets the form's
 * answer decide. Outcomes pass through Settle, which stores the status before calling `done`, so
 * `done` can already read it. Errors store nothing, and the earlier status stands.
 */
#include "platform/ads/Consent.h"

#include "engine/support/Preferences.h"
#include "engine/support/Settings.h"
#include "platform/http/Network.h"
#include "platform/simulation/Simulation.h"

namespace corvane::platform {

using namespace engine;

namespace {

constexpr char kStatusKey[] = "ConsentStatus";

void Settle(ConsentStatus status, const Action<const std::string&>& done) {
    Preferences::SetInt(kStatusKey, static_cast<int>(status));
    done("");
}

}  // namespace

ConsentStatus Consent::Status() {
    return static_cast<ConsentStatus>(Preferences::GetInt(kStatusKey));
}

void Consent::Request(bool isUnderAge, Action<const std::string&> done) {
    AfterLatency(0, [isUnderAge, done] {
        if (!Network::IsReachable()) return done("The consent service cannot be reached.");
        if (isUnderAge || Settings::Get("Consent_Geography", "EEA") != "EEA") {
            return Settle(ConsentStatus::NotRequired, done);
        }
        const auto takeAnswer = [done](const std::string& answer) {
            if (answer == "btnFailConsent") return done("The form was closed by an error.");
            // Any other answer than accepting counts as a refusal.
            Settle(answer == "btnAccept" ? ConsentStatus::Obtained : ConsentStatus::Required, done);
        };
        Fire(SheetRequest{.sheet = "ConsentSheet", .onAnswer = takeAnswer});
    });
}

}  // namespace corvane::platform
