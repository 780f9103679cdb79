/*
 * Turns signals about money and rewards into analytics events. One component listens for spends,
 * collected gains, custom gains and credited rewards, and sends them on as tracked, cloud,
 * Firebase and resource-flow events. Spends pass through ReportSpend, where the contributors
 * registered by SpendReportDetail can extend the cloud event before it goes out. Balances are read
 * from the wallet while an event is being built, so the wallet has to handle a gain before this
 * component does.
 */
#include "engine/support/Seams.h"
#include "game/analytics/public/AnalyticsSignals.h"
#include "game/analytics/public/Facts.h"
#include "game/analytics/public/GameAnalyticsWrapper.h"
#include "game/analytics/public/Whereabouts.h"
#include "game/economy/public/SpendReport.h"
#include "game/persistence/economy/LifeSystem.h"
#include "game/persistence/economy/RewardCatalogue.h"
#include "game/persistence/economy/RewardSignals.h"
#include "game/persistence/economy/Wallet.h"
#include "game/persistence/records/GameData.h"

namespace corvane::economy {

namespace {

using namespace analytics;
using persistence::gameDataRecord;

const GivenFact lives(Fact::Lives, [] { return static_cast<int>(LifeSystem::Me().Balance()); });

// A function-local static is built on first use, so a SpendReportDetail constructed during static
// initialisation in another source file finds the list ready, whatever order the files are
// initialised in.
std::vector<SpendReportDetail::Add>& SpendDetails() {
    static std::vector<SpendReportDetail::Add> details;
    return details;
}

/// How a currency is spelt in the names of events.
struct CurrencyWords {
    // Start of the cloud event names: "coin" gives "coin_sunk" and "coin_sourced".
    std::string cloud;
    // Start of the Firebase event names: "Coin" gives "CoinSunk" and "CoinSourced".
    std::string firebase;
    // Names the metric that holds the amount gained in the Firebase "Sourced" event.
    std::string count;
};

// Whatever is neither coins nor cash falls through to the gem words, so a new currency would be
// reported as gems until it gets a line of its own here.
CurrencyWords WordsFor(CurrencyTypes type) {
    if (type == CurrencyTypes::GrindCurrency) return {"coin", "Coin", "CoinsCount"};
    if (type == CurrencyTypes::CashCurrency) return {"cash", "Cash", "CashCount"};
    return {"gems", "Gems", "GemsCount"};
}

// Coins are read for the world the player is in; the other currencies are looked up by type alone.
unsigned BalanceOf(CurrencyTypes type) {
    return type == CurrencyTypes::GrindCurrency ? CurrentCoins() : Balance(type);
}

/// A spend counts what it took; a gain counts what was paid for it, 0 for a reward.
void ReportResource(GAResourceFlowType flow, const Currency& currency, double amount,
                    const std::string& source) {
    // Cash stays out of the resource flow only; its other events are still sent.
    if (currency.type == CurrencyTypes::CashCurrency) return;
    GameAnalyticsWrapper::TriggerGAResourceEvent(flow, GetAnalyticsString(currency.type), amount,
                                                 source);
}

}  // namespace

// Contributors run in the order in which they were constructed and none is taken off the list, so
// `add` must stay callable for the rest of the run.
SpendReportDetail::SpendReportDetail(Add add, std::source_location where) {
    SpendDetails().push_back(add);
    engine::NoteSeam("SpendReportDetail", "", where);
}

/// Reports every gain and spend of money, and every reward granted.
class CurrencyAnalytics : public Component {
    COMPONENT(CurrencyAnalytics, Component)

    // Start, so that the wallet has heard of a gain before its balance is read here.
    void Start() override {
        // Builds the CurrencyManager if nothing has done so yet, and its constructor subscribes
        // the wallet to gains. Placed below the subscriptions, this call could put the wallet
        // second in line, and `currency_balance` would then lack the gain being reported.
        OpenWallet();
        Subscribe(ConsumeCurrencySuccessfulSignal::Get(), &CurrencyAnalytics::OnCurrencySunk);
        Subscribe(&CurrencyAnalytics::OnCurrencyCollect);
        Subscribe(&CurrencyAnalytics::OnCustomGain);
        Subscribe(&CurrencyAnalytics::OnReward);
    }

    // CurrencyManager::Consume invokes this signal after the price is taken and before the
    // request's Success runs, so the balance reported is the one left by the price alone. A price
    // in two currencies gives two events, each with its own amount and balance.
    void OnCurrencySunk(const CurrencyConsumer& spend) {
        const Whereabouts here = Whereabouts::Current();
        for (const Currency& currency : spend.currencies) {
            if (currency.count == 0) continue;
            ZAVEventsManager::TrackEvent("currency_sunk",
                                         {{"currency_id", currency.type},
                                          {"currency_amount", currency.count},
                                          {"currency_balance", BalanceOf(currency.type)},
                                          {"sunk_type", spend.source},
                                          {"level_id", here.Id()},
                                          {"restaurant_id", here.restaurant},
                                          {"itemPurchased", spend.itemPurchased},
                                          {"itemMeta", spend.itemMeta}});
            // `canSendAnalytics` holds back only the detailed reports; the "currency_sunk" event
            // above is sent either way.
            if (spend.canSendAnalytics) ReportSpend(spend, currency);
        }
        // Sent once for the whole spend, outside the loop, and in addition to the events above.
        // The check for an empty list protects the call to front() below.
        if (spend.canSendAnalytics && spend.source == "currency_conversion" &&
            !spend.currencies.empty()) {
            const Currency& paid = spend.currencies.front();
            std::vector<AnalyticsMetric> metrics;
            if (spend.itemPurchased == "gems") metrics.emplace_back("GemAmount", paid.count);
            // "CurrencyType" is what was bought and "SunkType" is what was paid for it.
            SendFirebaseEvent("CurrencyConv",
                              {{"CurrencyType", spend.itemPurchased},
                               {"SunkType", GetAnalyticsString(paid.type)}},
                              here.After(metrics));
        }
    }

    static void ReportSpend(const CurrencyConsumer& spend, const Currency& currency) {
        if (currency.type == CurrencyTypes::PremiumCurrency) {
            // Gems spent with `canSendAnalytics` off do not enter this total, because
            // OnCurrencySunk then skips this method.
            gameDataRecord->analyticsData.totalGemsSpent += static_cast<int>(currency.count);
            gameDataRecord.Save();
        }
        // A purchase named "Extra Life" is reported as "extra_life".
        const std::string item = Replace(ToLower(spend.itemPurchased), " ", "_");
        Texts texts{spend.source, item, spend.itemMeta};
        Numbers numbers{currency.count};
        // The numbers are told apart by position: the amount comes first, then the progress of the
        // running mode if there is one, then whatever the contributors append.
        if (const auto mode = ReportContext::Now().mode) {
            numbers.insert(numbers.end(), mode->progress.begin(), mode->progress.end());
        }
        // Called before the cloud event is sent, so that additions to the two lists go out with
        // it. The Firebase event below names its own fields and carries none of them.
        for (const auto add : SpendDetails()) add(spend, texts, numbers);
        const CurrencyWords words = WordsFor(currency.type);
        SendCloudEvent(words.cloud + "_sunk", texts, numbers);
        SendFirebaseEvent(
            words.firebase + "Sunk",
            {{"ItemType", spend.source}, {"ItemName", item}, {"ItemLevel", spend.itemMeta}},
            Whereabouts::Current().After({{"AmountSpent", currency.count}}));
        ReportResource(GAResourceFlowType::Sink, currency, currency.count, spend.source);
    }

    // A gain with `canSendDefaultValues` off sends nothing from here, not even "currency_source",
    // and neither does a gain of zero.
    void OnCurrencyCollect(const CollectCurrencySignalData& gain) {
        const Currency& currency = gain.currency;
        if (!gain.canSendDefaultValues || currency.count == 0) return;
        const Whereabouts here = Whereabouts::Current();
        const CurrencyWords words = WordsFor(currency.type);
        SendCloudEvent(words.cloud + "_sourced", {gain.source, gain.skuId},
                       {currency.count, here.WorldId(), here.RestaurantId(), here.level});
        SendFirebaseEvent(words.firebase + "Sourced",
                          {{"SourceType", gain.source}, {"IapType", gain.skuId}},
                          here.After({{words.count, currency.count}, {"AmountSpent", gain.cost}}));
        // A source of "shop" with a SKU of "pack" is written as "[shop:pack]".
        ReportResource(GAResourceFlowType::Source, currency, gain.cost,
                       Format("[{0}:{1}]", gain.source, gain.skuId));
        TrackSource(gain, {"currency_amount", currency.count}, {"iap_amount", gain.cost});
    }

    // The sender supplies the cloud event's lists itself, and they are passed on unchanged even
    // when one is empty. "currency_source" needs the first entry of each, so it is sent only when
    // both have one.
    void OnCustomGain(const CustomCurrencyAnalyticsValues& gain) {
        if (!gain.attrib.empty() && !gain.matric.empty()) {
            // The first text stands for the source and the first number for the amount, cut to a
            // whole number: 12.9 is reported as 12. The currency made here carries only its type,
            // which is why the amount travels as a separate property.
            TrackSource({{gain.currencyType}, gain.attrib[0]},
                        {"currency_amount", TruncateToInt(gain.matric[0])}, {"iap_amount", ""});
        }
        SendCloudEvent(WordsFor(gain.currencyType).cloud + "_sourced", gain.attrib, gain.matric);
    }

    // The amount and the price arrive as finished properties because the callers differ: a normal
    // gain has a count and a cost, a custom one has a cut-off number and an empty price.
    static void TrackSource(const CollectCurrencySignalData& gain, const EventProperty& amount,
                            const EventProperty& price) {
        Whereabouts here = Whereabouts::Current();
        // A win is doubled when the level has already moved on.
        if (gain.source == "ad_watch_rd") --here.level;
        ZAVEventsManager::TrackEvent("currency_source",
                                     {{"currency_id", gain.currency.type},
                                      amount,
                                      {"currency_balance", BalanceOf(gain.currency.type)},
                                      {"source_type", gain.source},
                                      {"level_id", here.Id()},
                                      {"restaurant_id", here.restaurant},
                                      {"SKU_id", gain.skuId},
                                      price,
                                      {"ad_placement", gain.adPlacement},
                                      {"ad_type", gain.adPlacement.empty() ? "" : "Rewarded"}});
    }

    /// Told only once the grant is credited: a reward that could not be paid was not received.
    void OnReward(const RewardCreditedSignal& signal) {
        // An unknown id is dropped before its rewards are looked up. A group of three rewards
        // sends three events, all under the id of the group.
        if (!IsKnownReward(signal.rewardOrGroupId)) return;
        for (const Reward& reward : RewardsOf(signal.rewardOrGroupId)) {
            ZAVEventsManager::TrackEvent("reward_received", {{"reward_id", signal.rewardOrGroupId},
                                                             {"reward_type", reward.type},
                                                             {"quantity", reward.Quantity}});
        }
    }
};
REGISTER(CurrencyAnalytics);

}  // namespace corvane::economy
