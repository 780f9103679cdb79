/*
 * Turns game signals into analytics events for the cloud, Firebase, Facebook, GameAnalytics and
 * ZAV. Six components subscribe in OnEnable and then wait; a handler takes what its signal
 * carries, adds the player's place or saved values where needed, and sends the result. Battle pass
 * rewards take another path: they are fired on as signals of their own. The components keep no
 * fields, so a report depends on its signal and on the state of the game at the moment that signal
 * arrives.
 */
#include "engine/support/Regex.h"
#include "game/analytics/public/AnalyticsSignals.h"
#include "game/analytics/public/FacebookAnalyticsWrapper.h"
#include "game/analytics/public/GameAnalyticsWrapper.h"
#include "game/analytics/public/Whereabouts.h"
#include "game/clans/public/ClanEventSignals.h"
#include "game/content/public/DownloadSignals.h"
#include "game/core/level/LevelSignals.h"
#include "game/core/upgrades/Upgrades.h"
#include "game/economy/public/RewardCurrency.h"
#include "game/events/battlepass/public/BattlePassSignals.h"
#include "game/persistence/economy/LifeSystem.h"
#include "game/persistence/records/GameData.h"
#include "game/upgrades/public/UpgradeSignals.h"

namespace corvane::analytics {

using persistence::gameDataRecord;

/// Reports a restaurant that is finished, and one that is fully upgraded.
class RestaurantAnalytics : public Component {
    COMPONENT(RestaurantAnalytics, Component)

    void OnEnable() override {
        Subscribe(&RestaurantAnalytics::OnCompleteRestaurant);
        // The handler takes no argument, so the signal type must be named here; the line above can
        // leave it to the handler's parameter.
        Subscribe<upgrades::UpgradeCompletedSignalData>(&RestaurantAnalytics::OnUpgradeArrived);
    }

    void OnCompleteRestaurant(const RestaurantCompleteAnalyticsData& data) {
        const Whereabouts here = Whereabouts::Current();
        const auto& counters = gameDataRecord->analyticsData;
        SendFirebaseEvent("Restaurant_Complete", {{"IsInfinite", ToString(data.isInfinite)}},
                          here.After());
        // World and restaurant are joined without a separator: world 2, restaurant 3 gives
        // "rest_23".
        SendCloudEvent("rest_complete", {Format("rest_{0}{1}", here.world, here.restaurant)},
                       {counters.installDaysCount, counters.totalPlayedDaysCount});
    }

    void OnUpgradeArrived() {
        // An upgrade that leaves others open stops here; the report waits for a completion after
        // which none is left.
        if (!upgrades::AreAllUpgradesDone()) return;
        SendFirebaseEvent("Restaurant_Upgraded", {}, Whereabouts::Current().After());
    }
};
REGISTER(RestaurantAnalytics);

/// Reports each upgrade that is ordered or rushed.
class UpgradeAnalytics : public Component {
    COMPONENT(UpgradeAnalytics, Component)

    void OnEnable() override { Subscribe(&UpgradeAnalytics::OnCompleteUpgrade); }

    void OnCompleteUpgrade(const UpgradeAnalyticsData& data) {
        // The upgrade level is handed to After, so it travels in the same argument as the place.
        SendFirebaseEvent("BuyUpgrade",
                          {{"UpgradeType", data.upgradeType}, {"UpgradeName", data.upgradeName}},
                          Whereabouts::Current().After({{"UpgradeLevel", data.upgradeLevel}}));
    }
};
REGISTER(UpgradeAnalytics);

/// Reports the loss of the last life.
class LifeSystemAnalytics : public Component {
    COMPONENT(LifeSystemAnalytics, Component)

    void OnEnable() override {
        Subscribe<level::LevelLostSignal>(&LifeSystemAnalytics::OnLevelLost);
    }

    void OnLevelLost() {
        // The balance is read when the loss is signalled: a loss that leaves 1 life is silent, one
        // that leaves 0 is reported.
        if (economy::LifeSystem::Me().Balance() > 0) return;
        // Restaurant and level come from different places, Highest and Current, so the pair need
        // not describe a single spot on the map.
        SendCloudEvent("lives_over", {ToString(Whereabouts::Highest().restaurant),
                                      ToString(Whereabouts::Current().level)});
    }
};
REGISTER(LifeSystemAnalytics);

/// Reports each download of a content bundle.
class AddressablesAnalytics : public Component {
    COMPONENT(AddressablesAnalytics, Component)

    void OnEnable() override {
        Subscribe<content::DownloadStartedSignal>([](const auto& download) {
            SendCloudEvent("addressable_download_start_event", {download.name});
            TrackStatus(download.name, "Started");
        });
        Subscribe(&AddressablesAnalytics::OnEnded);
    }

    // An empty error message is what marks success, and the three reports below all decide by it.
    // Their spellings differ by event ("Failure" for ZAV, "failed" for the cloud), so keep them
    // apart when editing.
    void OnEnded(const content::DownloadEndedSignal& download) {
        const std::string& error = download.errorMessage;
        SendCloudEvent(error.empty() ? "addressable_download_success_event"
                                     : "addressable_download_fail_event",
                       {download.name, error}, {download.downloadTime});
        TrackStatus(download.name, error.empty() ? "Success" : "Failure");

        // Looks for a web address inside the error text. The host needs at least one dot, so a
        // bare machine name does not match. The path part also accepts spaces and runs on until a
        // character outside its set, such as a colon or a quote.
        const auto match = Regex::Match(error, R"(https?://([\w-]+\.)+[\w-]+(/[\w\- ./?%&=]*)?)");
        const std::string address = match ? match->front() : "";
        // The address is cut out of the message and sent in a field of its own. With no match that
        // field is empty.
        SendCloudEvent("asset_download_status",
                       {error.empty() ? "success" : "failed", Replace(error, address, ""), address,
                        download.name, NetworkStatus()});
    }

    // Static, so that the start handler, a lambda that captures nothing, can call it as well as
    // OnEnded.
    static void TrackStatus(const std::string& name, const char* status) {
        ZAVEventsManager::TrackEvent(
            "asset_download_status",
            {{"asset_id", name},
             {"download_status", status},
             {"restaurant_id", gameDataRecord->progress.lastUnlockedRestaurant}});
    }
};
REGISTER(AddressablesAnalytics);

/// Reports the battle pass: its start and end, its milestones and their rewards.
class BPAnalytics : public Component {
    COMPONENT(BPAnalytics, Component)

    void OnEnable() override {
        Subscribe<battlepass::OnEventSettingComplete>([] { ReportStatus("start", 0); });
        Subscribe<battlepass::MilestoneCompletedSignal>(
            [](const auto& signal) { ReportStatus("milestone", signal.milestoneReached); });
        Subscribe<battlepass::BPTimerComplete>(&BPAnalytics::OnEventEnd);
        Subscribe(&BPAnalytics::OnReward);
    }

    // Builds the five numbers shared by the battle pass reports: two of the caller's, then world,
    // restaurant and level. Milestone 3 reached gives 3, 0 and the place; a reward of 50 at
    // milestone 3 gives 50, 3 and the place, so the milestone changes position between the two.
    static Numbers WithPlace(int first, int second) {
        const Whereabouts here = Whereabouts::Current();
        return {first, second, here.WorldId(), here.RestaurantId(), here.level};
    }

    // Reads the current pass itself, so callers supply just the status and the milestone. The two
    // empty texts keep the event id fourth and the ticket kind fifth.
    static void ReportStatus(const std::string& status, int milestoneReached) {
        const auto pass = battlepass::CurrentEvent();
        SendCloudEvent("battle_pass",
                       {status, "", "", ToString(pass.currentEventId),
                        pass.isGoldenTicketPurchased ? "Golden" : "Free"},
                       WithPlace(milestoneReached, 0));
    }

    void OnEventEnd() {
        const auto pass = battlepass::CurrentEvent();
        ReportStatus("complete", pass.currentMilestone);
        GameAnalyticsWrapper::TriggerGADesignEvent(
            "Battle_Pass", Json::Object({{"Type", ToString(pass.currentEventId)},
                                         {"Status", pass.status},
                                         {"Value", ToString(pass.currentMilestone)}}));
    }

    // Sorts the reward into currency or booster and fires the matching values. Currency is tried
    // first; a reward that is neither fires nothing.
    void OnReward(const battlepass::MilestoneRewardSignal& signal) {
        const std::string id = ToString(battlepass::CurrentEvent().currentEventId);
        const Numbers numbers = WithPlace(signal.reward.Quantity, signal.milestoneReached);
        if (const auto currency = CurrencyTypeOf(signal.reward.type)) {
            Fire(
                CustomCurrencyAnalyticsValues{*currency, {signal.bpTierType, "", "", id}, numbers});
        } else if (const auto booster = signal.reward.Booster()) {
            // The booster's name takes the first text, which moves the tier to the second; the
            // event id stays fourth in both branches.
            Fire(CustomGetConsumableAnalyticsValues{
                {CreateBoosterNameAttribute(*booster), signal.bpTierType, "", id}, numbers});
        }
    }
};
REGISTER(BPAnalytics);

/// Reports founding and joining a clan, its trophies and its quests.
class ClanAnalyticsHandler : public Component {
    COMPONENT(ClanAnalyticsHandler, Component)

    void OnEnable() override {
        // Clan signals carry their own cloud event name, so a renamed event has to be changed
        // where the signal is filled, not here.
        Subscribe<clans::CreateClanSignal>(
            [](const auto& clan) { SendCloudEvent(clan.analyticEventType, {clan.attribute1}); });
        Subscribe<clans::JoinClanSignal>([](const auto& clan) {
            const Whereabouts here = Whereabouts::Current();
            // The leading 0 fills the first number, so that world, restaurant and level keep the
            // second to fourth positions.
            SendCloudEvent(clan.analyticEventType, {clan.attribute1, clan.attribute2},
                           {0, here.WorldId(), here.RestaurantId(), here.level});
        });
        Subscribe<clans::TrophiesCollectedSignal>([](const auto& won) {
            SendCloudEvent(won.analyticEventType, {won.attribute1},
                           {won.amountOfTrophiesEarned, won.totalAmountOfTrophiesInCurrentClan,
                            won.totalAmountOfTrophiesLifetime});
        });
        Subscribe<clans::ClanQuestCompletedSignal>([](const auto& quest) {
            // The 0 holds the second position between the quest number and the coins; dropping it
            // would shift the values after it.
            SendCloudEvent(quest.analyticEventType, {},
                           {quest.questNo, 0, quest.amountOfCoinsSourced,
                            quest.amountOfTrophiesEarned, quest.noOfQuestsCompleted});
            SendFirebaseEvent("ClanQuestComplete", {}, {{"QuestID", quest.questNo}});
            FacebookAnalyticsWrapper::TriggerFBQuestCompleteEvent();
        });
    }
};
REGISTER(ClanAnalyticsHandler);

}  // namespace corvane::analytics
