/*
 * Listens for money, rewards and boosters changing hands, and retells each happening in the form
 * that each service expects. One component handles currencies and rewards as their signals arrive;
 * the other waits a frame before it reports boosters, so that balances are settled and gains that
 * report themselves can be matched with the ordinary signals. Both take the place from Whereabouts
 * and add the wave's numbers to some cloud events while one is active. Cloud values are
 * positional, so the order in which texts and numbers are appended is part of the report.
 */
#include <set>

#include "game/analytics/public/AnalyticsSignals.h"
#include "game/analytics/public/GameAnalyticsWrapper.h"
#include "game/analytics/public/Whereabouts.h"
#include "game/calendar/public/CalendarSignals.h"
#include "game/clans/public/ClanEventSignals.h"
#include "game/events/battlepass/public/BattlePassSignals.h"
#include "game/persistence/economy/RewardCatalogue.h"
#include "game/persistence/economy/RewardSignals.h"
#include "game/persistence/economy/Wallet.h"
#include "game/persistence/level/BoosterSignals.h"
#include "game/persistence/records/GameData.h"

namespace corvane::analytics {

namespace {

using namespace economy;
using persistence::BoosterTypes;
using persistence::gameDataRecord;

/// How a currency is spelt in the names of events.
struct CurrencyWords {
    // A prefix, as in "coin_sunk" and "coin_sourced".
    std::string cloud;
    // Also a prefix, as in "CoinSunk" and "CoinSourced".
    std::string firebase;
    // The name of the metric that holds the amount gained.
    std::string count;
};

// Any type other than coins and cash falls through to the gem words, so a new currency needs a
// line of its own here.
CurrencyWords WordsFor(CurrencyTypes type) {
    if (type == CurrencyTypes::GrindCurrency) return {"coin", "Coin", "CoinsCount"};
    if (type == CurrencyTypes::CashCurrency) return {"cash", "Cash", "CashCount"};
    return {"gems", "Gems", "GemsCount"};
}

unsigned BalanceOf(CurrencyTypes type) {
    return type == CurrencyTypes::GrindCurrency ? economy::CurrentCoins() : economy::Balance(type);
}

// Appends day, wave and completed days, in that order, after whatever numbers are already there.
void AppendWave(Numbers& numbers, const calendar::Wave& wave) {
    const Numbers more{wave.dayIndex, wave.currentWave, wave.completeDayCount};
    numbers.insert(numbers.end(), more.begin(), more.end());
}

/// A spend counts what it took; a gain counts what was paid for it, 0 for a reward.
void ReportResource(GAResourceFlowType flow, const Currency& currency, double amount,
                    const std::string& source) {
    // Cash is kept out of the resource events; it still goes to the other services.
    if (currency.type == CurrencyTypes::CashCurrency) return;
    GameAnalyticsWrapper::TriggerGAResourceEvent(flow, GetAnalyticsString(currency.type), amount,
                                                 source);
}

}  // namespace

/// Reports every gain and spend of money, and every reward granted.
class CurrencyAnalytics : public Component {
    COMPONENT(CurrencyAnalytics, Component)

    // Start, so that the wallet has heard of a gain before its balance is read here.
    void Start() override {
        economy::OpenWallet();
        Subscribe(ConsumeCurrencySuccessfulSignal::Get(), &CurrencyAnalytics::OnCurrencySunk);
        Subscribe(&CurrencyAnalytics::OnCurrencyCollect);
        Subscribe(&CurrencyAnalytics::OnCustomGain);
        Subscribe(&CurrencyAnalytics::OnReward);
    }

    // Each currency with a count above zero gets its own "currency_sunk" event: 50 coins and 0
    // gems make one. canSendAnalytics does not hold that event back; it only decides whether the
    // cloud, Firebase and game-analytics reports follow.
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
            if (spend.canSendAnalytics) ReportSpend(spend, currency);
        }
        // Sent once for the whole spend, after the loop, with the first currency as the one paid.
        // The test for an empty list protects the call to front.
        if (spend.canSendAnalytics && spend.source == "currency_conversion" &&
            !spend.currencies.empty()) {
            const Currency& paid = spend.currencies.front();
            std::vector<AnalyticsMetric> metrics;
            if (spend.itemPurchased == "gems") metrics.emplace_back("GemAmount", paid.count);
            SendFirebaseEvent("CurrencyConv",
                              {{"CurrencyType", spend.itemPurchased},
                               {"SunkType", GetAnalyticsString(paid.type)}},
                              here.After(metrics));
        }
    }

    static void ReportSpend(const CurrencyConsumer& spend, const Currency& currency) {
        // The lifetime total of gems is raised and saved before the events go out. A spend that
        // has canSendAnalytics off never gets here and is not added.
        if (currency.type == CurrencyTypes::PremiumCurrency) {
            gameDataRecord->analyticsData.totalGemsSpent += static_cast<int>(currency.count);
            gameDataRecord.Save();
        }
        // "Gold Oven" becomes "gold_oven".
        const std::string item = Replace(ToLower(spend.itemPurchased), " ", "_");
        Texts texts{spend.source, item, spend.itemMeta};
        Numbers numbers{currency.count};
        // The wave's three numbers go straight after the amount, so a number added below is the
        // second outside a wave and the fifth within one.
        if (const auto wave = calendar::ActiveWave()) AppendWave(numbers, *wave);
        if (spend.itemPurchased == "create_clan") {
            numbers.push_back(Fire(clans::ClanSpendingQuery{}).TotalGemsSunk);
        } else if (spend.itemPurchased == "discard_clan_quest") {
            numbers.push_back(Fire(clans::ClanSpendingQuery{}).TotalGemsSunkToDiscardQuest);
        } else if (spend.itemPurchased == "milestone_skip") {
            const auto pass = battlepass::CurrentEvent();
            // The empty text holds the fourth place, so that the event id is the fifth after
            // source, item and meta.
            texts.insert(texts.end(), {"", ToString(pass.currentEventId)});
            // The milestone is an index from 0 and the report counts from 1. With 10 milestones,
            // index 2 moves to 3 and is sent as 4; index 9 is held at 9 and sent as 10.
            numbers.push_back(Clamp(pass.currentMilestone + 1, 0, pass.milestoneCount - 1) + 1);
        }
        const CurrencyWords words = WordsFor(currency.type);
        SendCloudEvent(words.cloud + "_sunk", texts, numbers);
        SendFirebaseEvent(
            words.firebase + "Sunk",
            {{"ItemType", spend.source}, {"ItemName", item}, {"ItemLevel", spend.itemMeta}},
            Whereabouts::Current().After({{"AmountSpent", currency.count}}));
        ReportResource(GAResourceFlowType::Sink, currency, currency.count, spend.source);
    }

    void OnCurrencyCollect(const CollectCurrencySignalData& gain) {
        const Currency& currency = gain.currency;
        // A gain that turns off the default values sends nothing from here, to any service.
        if (!gain.canSendDefaultValues || currency.count == 0) return;
        const Whereabouts here = Whereabouts::Current();
        const CurrencyWords words = WordsFor(currency.type);
        // 50 coins gained in world 1, restaurant 2, level 7 send the numbers 50, 11, 1102 and 7.
        SendCloudEvent(words.cloud + "_sourced", {gain.source, gain.skuId},
                       {currency.count, here.WorldId(), here.RestaurantId(), here.level});
        SendFirebaseEvent(words.firebase + "Sourced",
                          {{"SourceType", gain.source}, {"IapType", gain.skuId}},
                          here.After({{words.count, currency.count}, {"AmountSpent", gain.cost}}));
        // The wrapper still rewrites this bracketed text: "[level_win:]" goes out as
        // "[levelWin:]".
        ReportResource(GAResourceFlowType::Source, currency, gain.cost,
                       Format("[{0}:{1}]", gain.source, gain.skuId));
        TrackSource(gain, {"currency_amount", currency.count}, {"iap_amount", gain.cost});
    }

    void OnCustomGain(const CustomCurrencyAnalyticsValues& gain) {
        // The events service needs a source and an amount, so it is skipped if either is missing.
        // The cloud event below is sent regardless, with the lists as they came.
        if (!gain.attrib.empty() && !gain.matric.empty()) {
            // Builds a gain with just a type and a source to reuse TrackSource. The amount loses
            // its fraction, 12.9 becoming 12, and the price is blank because none is known.
            TrackSource({{gain.currencyType}, gain.attrib[0]},
                        {"currency_amount", TruncateToInt(gain.matric[0])}, {"iap_amount", ""});
        }
        SendCloudEvent(WordsFor(gain.currencyType).cloud + "_sourced", gain.attrib, gain.matric);
    }

    // Amount and price come as finished properties, since a custom gain has a blank text where an
    // ordinary one has a number.
    static void TrackSource(const CollectCurrencySignalData& gain, const EventProperty& amount,
                            const EventProperty& price) {
        // A copy, so stepping back from level 8 to 7 below affects this event alone.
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

    // The id may stand for one reward or a group. A group of three sends three events with the
    // same reward_id, and an unknown id sends none.
    void OnReward(const TriggerRewardSignal& signal) {
        if (!economy::IsKnownReward(signal.rewardOrGroupId)) return;
        for (const Reward& reward : economy::RewardsOf(signal.rewardOrGroupId)) {
            ZAVEventsManager::TrackEvent("reward_received", {{"reward_id", signal.rewardOrGroupId},
                                                             {"reward_type", reward.type},
                                                             {"quantity", reward.Quantity}});
        }
    }
};
REGISTER(CurrencyAnalytics);

/// Reports every booster used and gained.
class BoosterAnalytics : public Component {
    COMPONENT(BoosterAnalytics, Component)

    // A frame later, so that the stock has changed whoever heard of it first.
    void OnEnable() override {
        Subscribe<level::ActivatedBoosterSignal>([this](const level::ActivatedBoosterSignal& used) {
            // Copies the type, because the signal behind the reference may be gone when the posted
            // call runs.
            Frame::Post({this, [type = used.BoosterType] { ReportUse(type); }});
        });
        Subscribe<level::CollectBoosterSignal>([this](const level::CollectBoosterSignal& gain) {
            gains.push_back(gain);
            // Posted for each gain, though the first call to run takes the whole list; later ones
            // find it empty and do nothing.
            Frame::Post({this, &BoosterAnalytics::ReportGains});
        });
        Subscribe<CustomGetConsumableAnalyticsValues>([this](const auto& gain) {
            SendCloudEvent("get_consumable", gain.attrib, gain.matric);
            // The first text must be the booster's plain attribute name, as ReportGains compares
            // it with that and not with the wave-time name.
            if (!gain.attrib.empty()) selfReported.insert(gain.attrib.front());
            // Needed even when no gain follows: it clears the name, which would otherwise silence
            // a gain of the same booster in a later frame.
            Frame::Post({this, &BoosterAnalytics::ReportGains});
        });
    }

    /// A reward may report itself just before or just after it is credited, and counts once.
    void ReportGains() {
        // Both lists are emptied as they are taken, so what arrives during the reporting waits for
        // the next call.
        auto reported = std::exchange(selfReported, {});
        for (const auto& gain : std::exchange(gains, {})) {
            // Extract removes one matching name and yields an empty handle if there is none. Two
            // gains of a booster with one self-report therefore send one ordinary report, not
            // none.
            if (!reported.extract(CreateBoosterNameAttribute(gain.BoosterData.type)))
                ReportGain(gain);
        }
    }

    static std::string NameOf(BoosterTypes type) {
        const bool isWaveTime = type == BoosterTypes::ExtraTimePremium && calendar::ActiveWave();
        return isWaveTime ? "extratime_kvr " : CreateBoosterNameAttribute(type);
    }

    // The part that uses and gains share. The balance is read a frame after the signal, and is 0
    // for a booster without a stock record.
    static EventProperties Describe(BoosterTypes type, int amount) {
        const auto* stock = gameDataRecord->boosters.TryGetBoosterData(type);
        return {{"booster_type", GetBoosterTypeAttribute(type)},
                {"booster_id", ToLower(EnumName(type))},
                {"booster_amount", amount},
                {"booster_balance", stock ? stock->count : 0}};
    }

    static void SendWithWave(const char* name, Texts texts, Numbers numbers) {
        if (const auto wave = calendar::ActiveWave()) {
            // Pads or cuts to two texts, so that the restaurant id is always the third: a use
            // brings only a name and gets an empty second text.
            texts.resize(2);
            texts.push_back(ToString(ToRestaurantId(wave->worldId, wave->restaurantId)));
            AppendWave(numbers, *wave);
        }
        SendCloudEvent(name, texts, numbers);
    }

    static void ReportUse(BoosterTypes type) {
        const Whereabouts here = Whereabouts::Current();
        // Each activation signal counts as one booster used.
        SendWithWave("use_consumable", {NameOf(type)}, {1});
        EventProperties properties = Describe(type, 1);
        properties.emplace_back("level_id", here.Id());
        properties.emplace_back("restaurant_id", here.restaurant);
        ZAVEventsManager::TrackEvent("booster_sunk", properties);
    }

    // Tells the cloud, Firebase and the events service of one gain. The price paid is in
    // gain.amount, and gain.source says what it was paid in.
    static void ReportGain(const level::CollectBoosterSignal& gain) {
        const Whereabouts here = Whereabouts::Current();
        const BoosterTypes type = gain.BoosterData.type;
        const int count = gain.BoosterData.count;
        // Gives the price only for the matching source. Three boosters for 50 gems send CoinAmount
        // 0, GemAmount 50 and PurchaseAmount 0; a gain from another source, such as a reward,
        // sends 0 for all three.
        const auto paidIn = [&](const char* source) {
            return gain.source == source ? gain.amount : 0;
        };
        SendWithWave("get_consumable", {NameOf(type), gain.source},
                     {count, here.world, here.RestaurantId(), here.level});
        SendFirebaseEvent("BuyBooster",
                          {{"BoosterType", GetBoosterTypeAttribute(type)},
                           {"BoosterName", ToLower(EnumName(type))},
                           {"SunkType", gain.source}},
                          here.After({{"CoinAmount", paidIn("coin")},
                                      {"GemAmount", paidIn("gems")},
                                      {"PurchaseAmount", paidIn("IAP")},
                                      {"BoosterCount", count}}));
        EventProperties properties = Describe(type, count);
        properties.emplace_back("source_type", gain.source);
        // A purchase has no balance to report, while coins and gems add what is left in the
        // wallet. Any other source sends no currency properties at all.
        if (gain.source == "IAP") {
            properties.insert(properties.end(),
                              {{"currency_id", "IAP"}, {"currency_amount", gain.amount}});
        } else if (gain.source == "coin" || gain.source == "gems") {
            const auto paid = gain.source == "coin" ? CurrencyTypes::GrindCurrency
                                                    : CurrencyTypes::PremiumCurrency;
            properties.insert(properties.end(), {{"currency_id", paid},
                                                 {"currency_amount", gain.amount},
                                                 {"currency_balance", BalanceOf(paid)}});
        }
        ZAVEventsManager::TrackEvent("booster_source", properties);
    }

    /// Of this frame: what was gained, and the names of the boosters that reported themselves.
    std::vector<level::CollectBoosterSignal> gains;
    // A multiset, because the number of self-reports matters: two of the same name must cancel two
    // gains.
    std::multiset<std::string> selfReported;
};
REGISTER(BoosterAnalytics);

}  // namespace corvane::analytics
