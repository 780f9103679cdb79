/*
 * Turns battle pass signals into analytics reports. The objects at namespace level add to what is
 * gathered elsewhere: the pass id for the shared report context, a user property for the ticket,
 * and extra details for a milestone skip's spend report. The component subscribes in OnEnable and
 * sends its own reports for the start, milestones, end and rewards. Its handlers read the pass
 * through CurrentEvent() when the signal arrives, so a report shows the state of that moment.
 */
#include "game/analytics/public/AnalyticsSignals.h"
#include "game/analytics/public/Facts.h"
#include "game/analytics/public/GameAnalyticsWrapper.h"
#include "game/analytics/public/UserProperty.h"
#include "game/analytics/public/Whereabouts.h"
#include "game/economy/public/RewardCurrency.h"
#include "game/economy/public/SpendReport.h"
#include "game/events/battlepass/public/BattlePassSignals.h"

namespace corvane::battlepass {

namespace {

using namespace analytics;

// The reports of levels name the pass that they count for.
const ReportContextSource passContext([](ReportContext& context) {
    context.passId = ToString(CurrentEvent().currentEventId);
});

const UserProperty goldenTicket("GoldenTicket", []() -> std::string {
    return CurrentEvent().isGoldenTicketPurchased ? "True" : "False";
});

// A skipped milestone names the pass, and the milestone that it reaches.
const economy::SpendReportDetail skipDetail([](const economy::CurrencyConsumer& spend, Texts& texts,
                                               Numbers& numbers) {
    // Other purchases leave both lists untouched, so their reports carry no pass details.
    if (spend.itemPurchased != "milestone_skip") return;
    const auto pass = CurrentEvent();
    // The empty text takes the first added place, so that the id stays in the second.
    texts.insert(texts.end(), {"", ToString(pass.currentEventId)});
    // The clamp keeps the next milestone inside the ladder, and the last + 1 makes it count from
    // one: with 10 milestones, being at 3 reports 5, and being at 9 still reports 10.
    numbers.push_back(Clamp(pass.currentMilestone + 1, 0, pass.milestoneCount - 1) + 1);
});

}  // namespace

/// Reports the battle pass: its start and end, its milestones and their rewards.
class BPAnalytics : public Component {
    COMPONENT(BPAnalytics, Component)

    void OnEnable() override {
        Subscribe<OnEventSettingComplete>([] { ReportStatus("start", 0); });
        Subscribe<MilestoneCompletedSignal>(
            [](const auto& signal) { ReportStatus("milestone", signal.milestoneReached); });
        Subscribe<BPTimerComplete>(&BPAnalytics::OnEventEnd);
        Subscribe(&BPAnalytics::OnReward);
    }

    static Numbers WithPlace(int first, int second) {
        const Whereabouts here = Whereabouts::Current();
        return {first, second, here.WorldId(), here.RestaurantId(), here.level};
    }

    static void ReportStatus(const std::string& status, int milestoneReached) {
        const auto pass = CurrentEvent();
        SendCloudEvent("battle_pass",
                       {status, "", "", ToString(pass.currentEventId),
                        pass.isGoldenTicketPurchased ? "Golden" : "Free"},
                       WithPlace(milestoneReached, 0));
    }

    void OnEventEnd() {
        const auto pass = CurrentEvent();
        ReportStatus("complete", pass.currentMilestone);
        GameAnalyticsWrapper::TriggerGADesignEvent(
            "Battle_Pass", Json::Object({{"Type", ToString(pass.currentEventId)},
                                         {"Status", pass.status},
                                         {"Value", ToString(pass.currentMilestone)}}));
    }

    void OnReward(const MilestoneRewardSignal& signal) {
        const std::string id = ToString(CurrentEvent().currentEventId);
        const Numbers numbers = WithPlace(signal.reward.Quantity, signal.milestoneReached);
        // Currency is tried first and a booster second; a reward that is neither is not reported.
        if (const auto currency = CurrencyTypeOf(signal.reward.type)) {
            Fire(
                CustomCurrencyAnalyticsValues{*currency, {signal.bpTierType, "", "", id}, numbers});
        } else if (const auto booster = signal.reward.Booster()) {
            Fire(CustomGetConsumableAnalyticsValues{
                {CreateBoosterNameAttribute(*booster), signal.bpTierType, "", id}, numbers});
        }
    }
};
REGISTER(BPAnalytics);

}  // namespace corvane::battlepass
