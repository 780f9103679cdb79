#include "game/analytics/public/FacebookAnalyticsWrapper.h"
#include "game/analytics/public/Whereabouts.h"
#include "game/clans/public/ClanEventSignals.h"
#include "game/economy/public/SpendReport.h"

namespace corvane::clans {

namespace {

using namespace analytics;

/// What a spend takes, with the gems sunk before it.
double WithThisSpend(int sunkBefore, const economy::CurrencyConsumer& spend) {
    double total = sunkBefore;
    for (const auto& currency : spend.currencies) total += currency.count;
    return total;
}

// Founding a clan and discarding a quest give the gems that the clan has sunk so far that way,
// this spend's among them: the grant counts it into the total once the spend has been reported.
const economy::SpendReportDetail clanDetail([](const economy::CurrencyConsumer& spend, Texts&,
                                               Numbers& numbers) {
    if (spend.itemPurchased == "create_clan") {
        numbers.push_back(WithThisSpend(Fire(ClanSpendingQuery{}).TotalGemsSunk, spend));
    } else if (spend.itemPurchased == "discard_clan_quest") {
        numbers.push_back(
            WithThisSpend(Fire(ClanSpendingQuery{}).TotalGemsSunkToDiscardQuest, spend));
    }
});

}  // namespace

/// Reports founding and joining a clan, its trophies and its quests.
class ClanAnalyticsHandler : public Component {
    COMPONENT(ClanAnalyticsHandler, Component)

    void OnEnable() override {
        Subscribe<CreateClanSignal>(
            [](const auto& clan) { SendCloudEvent(clan.analyticEventType, {clan.attribute1}); });
        Subscribe<JoinClanSignal>([](const auto& clan) {
            const Whereabouts here = Whereabouts::Current();
            SendCloudEvent(clan.analyticEventType, {clan.attribute1, clan.attribute2},
                           {0, here.WorldId(), here.RestaurantId(), here.level});
        });
        Subscribe<TrophiesCollectedSignal>([](const auto& won) {
            SendCloudEvent(won.analyticEventType, {won.attribute1},
                           {won.amountOfTrophiesEarned, won.totalAmountOfTrophiesInCurrentClan,
                            won.totalAmountOfTrophiesLifetime});
        });
        Subscribe<ClanQuestCompletedSignal>([](const auto& quest) {
            SendCloudEvent(quest.analyticEventType, {},
                           {quest.questNo, 0, quest.amountOfCoinsSourced,
                            quest.amountOfTrophiesEarned, quest.noOfQuestsCompleted});
            SendFirebaseEvent("ClanQuestComplete", {}, {{"QuestID", quest.questNo}});
            FacebookAnalyticsWrapper::TriggerFBQuestCompleteEvent();
        });
    }
};
REGISTER(ClanAnalyticsHandler);

}  // namespace corvane::clans
