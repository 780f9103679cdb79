/*
 * Simulates loading and showing ads, with a sheet whose buttons stand for what the player does.
 * Load waits a moment and Fill puts an ad in the slot of its type; Show empties that slot, reports
 * the opening and the impression, and leaves the rest to TakeAnswer.
 */
#include "platform/ads/AdNetwork.h"

#include "engine/support/Preferences.h"
#include "platform/http/Network.h"
#include "platform/simulation/Simulation.h"

namespace corvane::platform {

using namespace engine;

namespace {

constexpr double kLoadSeconds = 0.5;
constexpr double kImpressionsPerPrice = 1000;
constexpr char kAdvertisingIdKey[] = "AdvertisingId";

void TakeAnswer(const std::string& answer, const AdInfo& ad, const AdNetwork::Listener& listener) {
    // A click does not end the ad: the game stays out of focus until another answer comes.
    if (answer == "btnVisitAd") return listener(AdEvent::Clicked, ad);
    if (answer == "btnFinishAd" && ad.type == AdType::RewardVideos) listener(AdEvent::Rewarded, ad);
    // Focus returns before the listener hears of the end, so the listener runs with the game in
    // focus again.
    Frame::NotifyFocus(true);
    listener(answer == "btnFailAd" ? AdEvent::Failed : AdEvent::Closed, ad);
}

}  // namespace

void AdNetwork::Load(AdType type, double bidPrice) {
    if (!IsInitialized()) return;
    AfterLatency(kLoadSeconds, {this, [=, this] { Fill(type, bidPrice); }});
}

void AdNetwork::Fill(AdType type, double bidPrice) {
    if (!Network::IsReachable()) return Load(type, bidPrice);
    // The turn moves on only when an ad is shown, so loading again meets the same price. With
    // prices 10 and 4 and three ads shown, 3 % 2 picks 4, a revenue of 0.004 dollars.
    const double price = prices[shownCount % prices.size()];
    if (price < bidPrice) return;
    const AdInfo ad{type, Format("{0}_{1}", name, type), name, "", price / kImpressionsPerPrice};
    Slot(type) = ad;
    loaded(ad);
}

void AdNetwork::Show(AdType type, const std::string& placement, Listener listener) {
    if (!IsReady(type) || !Network::IsReachable()) return listener(AdEvent::Failed, {.type = type});
    // The slot is emptied before any listener runs, so one that calls Show again cannot get the
    // same ad twice.
    const auto ready = std::exchange(Slot(type), std::nullopt);
    if (!ready) return listener(AdEvent::Failed, {.type = type});
    AdInfo ad = *ready;
    ad.placement = placement;
    ++shownCount;
    Frame::NotifyFocus(false);
    listener(AdEvent::Opened, ad);
    impression(ad);
    Fire(SheetRequest{
        .sheet = type == AdType::RewardVideos ? "RewardedAdSheet" : "InterstitialSheet",
        .onAnswer = [ad, listener](const std::string& answer) {
            TakeAnswer(answer, ad, listener);
        }});
}

std::string AdNetwork::AdvertisingId() {
    if (!Preferences::HasKey(kAdvertisingIdKey)) {
        Preferences::SetString(kAdvertisingIdKey, Random::Guid());
    }
    return Preferences::GetString(kAdvertisingIdKey);
}

}  // namespace corvane::platform
