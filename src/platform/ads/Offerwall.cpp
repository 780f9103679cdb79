/*
 * Simulates an offerwall on a sheet and pays the credits of the offer whose button is the answer.
 * The day of an offer's last payment is kept in the preferences, and Show disables the offers
 * already paid today. Show takes the focus from the game and TakeAnswer gives it back, whatever
 * the answer.
 */
#include "platform/ads/Offerwall.h"

#include "engine/support/Preferences.h"
#include "platform/http/Network.h"
#include "platform/simulation/Simulation.h"

namespace corvane::platform {

using namespace engine;

namespace {

constexpr double kConnectSeconds = 0.5;

struct Offer {
    std::string Button() const { return Format("btn{0}", name); }
    std::string PaidOnKey() const { return Format("OfferPaidOn{0}", name); }

    const char* name;
    int credits;
};

constexpr Offer kOffers[] = {{"Survey", 1}, {"Puzzle", 2}, {"Recipe", 3}};

std::string Today() { return ToString(Clock::Now().Date()); }

}  // namespace

void Offerwall::Connect(const std::string& sdkKey, Privacy given) {
    privacy = given;
    AfterLatency(kConnectSeconds, {this, [this, sdkKey] {
                                       // Tries again until the device is online. It passes the
                                       // stored privacy, so one given meanwhile by another call is
                                       // not replaced by the older.
                                       if (!Network::IsReachable()) return Connect(sdkKey, privacy);
                                       isConnected = !sdkKey.empty();
                                   }});
}

void Offerwall::Show() {
    SheetRequest request{.sheet = "OfferwallSheet", .onAnswer = {this, &Offerwall::TakeAnswer}};
    for (const Offer& offer : kOffers) {
        request.texts[Format("credits{0}", offer.name)] = Format("+{0}", offer.credits);
        if (Preferences::GetString(offer.PaidOnKey()) == Today()) {
            request.disabledButtons.push_back(offer.Button());
        }
    }
    Frame::NotifyFocus(false);
    Fire(request);
}

void Offerwall::TakeAnswer(const std::string& answer) {
    Frame::NotifyFocus(true);
    for (const Offer& offer : kOffers) {
        if (answer != offer.Button()) continue;
        earned(offer.credits);
        // Noted only after the listeners of `earned` return: a kill before that leaves the offer
        // open instead of marked as paid.
        Preferences::SetString(offer.PaidOnKey(), Today());
    }
}

}  // namespace corvane::platform
