/*
 * Tells the analytics outlets of boosters used and gained. A use is reported one frame after its
 * signal. Gains are collected in a list and reported together, just before the running transaction
 * commits or else in the next frame. Names that a reward has already reported itself are collected
 * beside them, and each cancels one matching gain. Place, mode and stock are read when the report
 * is made, not when the signal comes.
 */
#include <set>

#include "game/analytics/public/AnalyticsSignals.h"
#include "game/analytics/public/Facts.h"
#include "game/analytics/public/Whereabouts.h"
#include "game/persistence/Transaction.h"
#include "game/persistence/economy/Wallet.h"
#include "game/persistence/level/BoosterSignals.h"
#include "game/persistence/records/GameData.h"

namespace corvane::level {

namespace {

using namespace analytics;
using economy::CurrencyTypes;
using persistence::BoosterTypes;
using persistence::gameDataRecord;

unsigned BalanceOf(CurrencyTypes type) {
    return type == CurrencyTypes::GrindCurrency ? economy::CurrentCoins() : economy::Balance(type);
}

}  // namespace

/// Reports every booster used and gained.
class BoosterAnalytics : public Component {
    COMPONENT(BoosterAnalytics, Component)

    // A frame later, so that the stock has changed whoever heard of it first; inside a grant,
    // as it is about to be written, so that what it tells is kept with it.
    void OnEnable() override {
        Subscribe<ActivatedBoosterSignal>([this](const ActivatedBoosterSignal& used) {
            // The type is copied out of the signal, which the posted call cannot count on to live
            // until the next frame.
            Frame::Post({this, [type = used.BoosterType] { ReportUse(type); }});
        });
        Subscribe<CollectBoosterSignal>([this](const CollectBoosterSignal& gain) {
            gains.push_back(gain);
            ReportGainsLater();
        });
        Subscribe<CustomGetConsumableAnalyticsValues>([this](const auto& gain) {
            // This report goes out at once, unlike the gains. Its first text is the booster's
            // name, by which ReportGains finds the gain to leave out.
            SendCloudEvent("get_consumable", gain.attrib, gain.matric);
            if (!gain.attrib.empty()) selfReported.insert(gain.attrib.front());
            ReportGainsLater();
        });
    }

    void ReportGainsLater() {
        // The hook may run after this component is gone, so it holds a reference that it can test
        // and not a bare this.
        const auto self = RefTo<BoosterAnalytics>(this);
        if (persistence::BeforeCommit([self] {
                if (self) self->ReportGains();
            })) {
            return;
        }
        // No transaction took the hook, so there is no commit to wait for.
        Frame::Post({this, &BoosterAnalytics::ReportGains});
    }

    /// A reward may report itself just before or just after it is credited, and counts once.
    void ReportGains() {
        // Both lists are emptied before they are worked through. When several signals have asked
        // for a report, the first run sends everything and the later ones find nothing. A name
        // that matches no gain is dropped with this local set.
        auto reported = std::exchange(selfReported, {});
        for (const auto& gain : std::exchange(gains, {})) {
            // extract takes out one entry at most, and its result is empty if there was none. With
            // two gains of a type and one report of its own, the first gain is skipped and the
            // second is sent.
            if (!reported.extract(CreateBoosterNameAttribute(gain.BoosterData.type)))
                ReportGain(gain);
        }
    }

    static std::string NameOf(BoosterTypes type) {
        // Only ExtraTimePremium, and only while a mode is on, goes by another name. ReportGains
        // compares by the common name, so this one must not be used for matching.
        const bool isWaveTime =
            type == BoosterTypes::ExtraTimePremium && ReportContext::Now().mode.has_value();
        return isWaveTime ? "extratime_kvr " : CreateBoosterNameAttribute(type);
    }

    static EventProperties Describe(BoosterTypes type, int amount) {
        // The count already includes the use or gain being told. A type without a stock entry is
        // told as 0.
        const auto* stock = gameDataRecord->boosters.TryGetBoosterData(type);
        return {{"booster_type", GetBoosterTypeAttribute(type)},
                {"booster_id", ToLower(EnumName(type))},
                {"booster_amount", amount},
                {"booster_balance", stock ? stock->count : 0}};
    }

    /// In a mode of levels of its own, its restaurant and progress follow.
    static void SendWithMode(const char* name, Texts texts, Numbers numbers) {
        if (const auto mode = ReportContext::Now().mode) {
            // A use brings one text and a gain two. Padding to two puts the restaurant third in
            // both: a use becomes its name, an empty text and the restaurant.
            texts.resize(2);
            texts.push_back(ToString(mode->restaurantId));
            numbers.insert(numbers.end(), mode->progress.begin(), mode->progress.end());
        }
        SendCloudEvent(name, texts, numbers);
    }

    static void ReportUse(BoosterTypes type) {
        const Whereabouts here = Whereabouts::Current();
        SendWithMode("use_consumable", {NameOf(type)}, {1});
        EventProperties properties = Describe(type, 1);
        properties.emplace_back("level_id", here.Id());
        properties.emplace_back("restaurant_id", here.restaurant);
        ZAVEventsManager::TrackEvent("booster_sunk", properties);
    }

    static void ReportGain(const CollectBoosterSignal& gain) {
        const Whereabouts here = Whereabouts::Current();
        const BoosterTypes type = gain.BoosterData.type;
        const int count = gain.BoosterData.count;
        // The amount goes under its own source and the others get 0. A gain of source "gems" with
        // amount 30 gives CoinAmount 0, GemAmount 30 and PurchaseAmount 0, and a source that is
        // none of the three gives 0 in each.
        const auto paidIn = [&](const char* source) {
            return gain.source == source ? gain.amount : 0;
        };
        SendWithMode("get_consumable", {NameOf(type), gain.source},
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
        // A purchase tells its amount without a balance, coins and gems tell both, and any other
        // source adds no currency at all.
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
    std::vector<CollectBoosterSignal> gains;
    // A multiset, so that two reports of the same name cancel two gains and not just one.
    std::multiset<std::string> selfReported;
};
REGISTER(BoosterAnalytics);

}  // namespace corvane::level
