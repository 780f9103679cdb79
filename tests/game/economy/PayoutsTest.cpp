// Every payout of the game, walked one by one through the road that the game takes to it, with the
// real store and analytics' outbox: it pays its amount once, tells of it once in its own step, pays
// and tells nothing when it is claimed again, and a power cut at any write of its step leaves it
// paid and told, or neither.

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/support/Files.h"
#include "engine/support/Paths.h"
#include "game/achievements/Achievements.h"
#include "game/analytics/public/Outlets.h"
#include "game/calendar/core/KVRManager.h"
#include "game/calendar/data/CalendarSettings.h"
#include "game/calendar/screens/CalendarScreens.h"
#include "game/clans/core/ClanSystem.h"
#include "game/clans/league/League.h"
#include "game/clans/quests/QuestManager.h"
#include "game/clans/superfans/SuperfanSystem.h"
#include "game/core/economy/EconomyEvents.h"
#include "game/core/monetization/Purchases.h"
#include "game/core/time/ServerTime.h"
#include "game/dailyrewards/DailyRewardSystem.h"
#include "game/deals/Deals.h"
#include "game/economy/currency/CurrencyManager.h"
#include "game/economy/followers/SubscriberDataManager.h"
#include "game/economy/rewards/RewardController.h"
#include "game/events/battlepass/BattlePass.h"
#include "game/events/race/RaceEventDataManager.h"
#include "game/events/race/RaceStates.h"
#include "game/monetization/iap/IAPHandler.h"
#include "game/persistence/economy/LifeSystem.h"
#include "game/persistence/entry/GameModule.h"
#include "game/persistence/level/LevelProgressManager.h"
#include "game/persistence/records/GameData.h"
#include "game/persistence/remote/DataController.h"
#include "game/persistence/store/LocalDataStore.h"
#include "game/piggybank/PiggyBank.h"
#include "game/room/RoomProgress.h"
#include "game/room/RoomPurchases.h"
#include "game/tutorials/narrative/NarrativeDataController.h"
#include "platform/cloud/Cloud.h"
#include "support/ClanCook.h"
#include "support/LocalServices.h"
#include "support/PassSeason.h"
#include "support/PowerCut.h"
#include "support/Scene.h"

namespace corvane::test {
namespace {

using persistence::CurrencyTypes;
using persistence::LocalDataStore;

using Lines = std::vector<std::string>;

/// What the player holds that a payout can add to.
using Goods = std::map<std::string, long>;

// Counts of one booster type are summed across the four lists, so a booster that moves from one
// list to another is no change, while a new one shows under its own "booster N" key. The three
// currencies are put in even at zero, which is why the test can read them with at().
Goods Held() {
    const auto& data = *persistence::gameDataRecord;
    Goods held{{"coins", long(data.currency.Get(CurrencyTypes::GrindCurrency, false, 1))},
               {"gems", long(data.currency.Get(CurrencyTypes::PremiumCurrency, false, 0))},
               {"cash", long(data.currency.Get(CurrencyTypes::CashCurrency, false, 0))}};
    for (const auto* list : {&data.boosters.inGame, &data.boosters.preGame, &data.boosters.postGame,
                             &data.boosters.postGameAd}) {
        for (const auto& booster : *list)
            held[Format("booster {0}", int(booster.type))] += booster.count;
    }
    return held;
}

// Leaves out whatever did not change, so the result can be compared directly with the goods a
// payout declares: gems going from 10 to 12 with coins unmoved gives just {"gems": 2}. A key
// missing before counts from 0, and a loss comes out negative, so a claim that takes something
// away fails the comparison too.
Goods Added(const Goods& before, const Goods& after) {
    Goods added;
    for (const auto& [what, count] : after) {
        const auto was = before.find(what);
        const long change = count - (was == before.end() ? 0 : was->second);
        if (change != 0) added[what] = change;
    }
    return added;
}

/// The money lines in the cloud's log: "EVENT SOURCE... AMOUNT, wallet w1_COINS GEMS gems", with
/// the batch of the step that told them (empty for a line told outside any).
struct Line {
    std::string told;
    std::string batch;
};

// Reads the whole log each time, in its own order, including lines told while a payout was being
// arranged. Callers therefore note the count beforehand and look at what follows it.
std::vector<Line> MoneyLines() {
    std::vector<Line> lines;
    for (const Json& line : analytics::kCloudLog.Read()) {
        const std::string event = line["event"].AsString();
        // Lines of other events, such as those of money spent, are passed over, so they cannot
        // upset the counts.
        if (!event.ends_with("_sourced")) continue;
        const Json& values = line["values"];
        std::string told = event;
        // Empty slots are skipped rather than left as gaps, so the text holds just the attributes
        // that were filled, as in "gems_sourced clan clan_entry 50" with two of them.
        for (int slot = 1; slot <= 5; ++slot) {
            const std::string text = values[Format("a_custom_attrib_{0}", slot)].AsString();
            if (!text.empty()) told += " " + text;
        }
        told += Format(" {0}, wallet {1} {2} gems", values["m_custom_metric_1"].AsInt(),
                       values["m_wallet_coins"].AsString(), values["m_wallet_gems"].AsInt());
        // A line without a batch keeps an empty string, which the test later takes as proof that
        // it was told outside a step.
        lines.push_back({told, line["batch"].IsString() ? line["batch"].AsString() : ""});
    }
    return lines;
}

/// What credits a reward in the game.
void StartWallet() {
    // The returned objects are not used; the calls are here so that both exist before a reward
    // falls due.
    economy::CurrencyManager::Me();
    economy::RewardController::Me();
}

/// A launch with no popup up: the map pays what a claim left due, as its popup would have.
void PayWhatIsDue() {
    // The reset drops the objects of the session, as the end of a process would, so what is paid
    // next has to come from what was saved. The wallet must be back before the event is fired, or
    // nothing would be there to credit the rewards.
    core::DependencyResolver::Reset();
    StartWallet();
    Fire<economy::CheckForPendingRewardsCollect>();
}

/// What a relaunch from this folder would find once the map has paid what was due: the goods held
/// and the money lines told, the lines that a kill left in the step's journal written out as the
/// launch writes them.
std::pair<Goods, std::vector<Line>> AsRelaunched(const std::string& folder) {
    // The store is closed before the data path changes and opened again after, on the way out and
    // on the way back, so that no open store straddles two folders. Goods and lines are read while
    // the copy is still open. The resolver stays reset afterwards, so objects fetched before this
    // call must not be used again.
    const std::string data = Paths::Data();
    LocalDataStore::CloseMain();
    Paths::SetData(folder);
    LocalDataStore::Main();
    PayWhatIsDue();
    auto found = std::pair(Held(), MoneyLines());
    LocalDataStore::CloseMain();
    Paths::SetData(data);
    LocalDataStore::Main();
    return found;
}

/// The folder as a kill now would leave it: each file as the process sees it, by its path within.
std::map<std::string, std::string> AsKilled(const std::string& folder) {
    // A folder that cannot be opened gives an empty map instead of an exception, because the
    // iterator is made with an error code.
    std::map<std::string, std::string> left;
    std::error_code error;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, error)) {
        if (!entry.is_regular_file(error)) continue;
        std::ostringstream bytes;
        bytes << std::ifstream(entry.path(), std::ios::binary).rdbuf();
        left[std::filesystem::relative(entry.path(), folder).string()] = bytes.str();
    }
    return left;
}

// One row of the table below. The test calls arrange once, then claim twice, and asks for told
// after the first claim, which is why the expected lines are a function: some hold a sum or an id
// that is known only once the game has run.
struct Payout {
    const char* source;  ///< where the game pays it
    /// Brings the player to where the payout is due, and says how much it pays.
    std::function<Goods()> arrange;
    /// Pays it as the game does; run twice, for a second tap or a replay after a relaunch.
    std::function<void()> claim;
    /// What its money lines carry, as logged, but for the wallet: one for each sum it pays.
    std::function<Lines()> told;
    /// Told in the step of its claim, with the wallet as it stood, and paid as its popup closes.
    bool isToldAsClaimed = false;
};

/// What credits a reward in the game, and tells of money.
void StartEconomy() {
    // The wallet comes first, then the reporters that turn money events into log lines, and the
    // step lets them start before anything is paid. A payout made without them would change the
    // wallet but leave no line.
    StartWallet();
    for (const char* reporters :
         {"Analytics.in-game", "EconomyReports.in-game", "CalendarReports.in-game",
          "ClanReports.in-game", "BattlePassReports.in-game", "LevelReports.in-game"}) {
        Template<>(reporters).Instantiate();
    }
    Step();
}

/// A pass of four milestones of 5 points each, free and golden rewards on every one, under way.
void StartPass() {
    using namespace battlepass;
    // The first milestone asks for 0 points and the other three for 5, so milestone 0 is reached
    // from the start and its reward can be taken without earning anything. The season lasts 24
    // hours, which the payout at the season's end has to outlast.
    EventListData season{.eventId = 5, .eventTitle = "season", .duration = 24};
    for (int i = 0; i < 4; ++i) {
        season.milestoneData.push_back({i == 0 ? 0 : 5, i});
        season.battlePassFreeTierData.battlePassFreeTierRewards.push_back({"gems_1", i});
        season.battlePassPaidTierData.battlePassPaidTierRewards.push_back({"gems_2", i});
    }
    OpenPass("payouts", {season});
    StartEconomy();
    economy::LifeSystem::Me();
    BPController::Me().InitializeEvent(true);
}

/// The pass as a launch finds it.
void RelaunchPass() {
    // Paying what is due resets the resolver, so the life system and the pass controller have to
    // be brought up after it, not before.
    PayWhatIsDue();
    economy::LifeSystem::Me();
    battlepass::BPController::Me().InitializeEvent(true);
}

// The payouts' functions are lambdas that capture nothing, so a value found while arranging
// reaches the claim or the expected line through these two variables.
int questReward = 0;
std::string helpAsked;

// A test is named by its row's index here, so a row put in the middle renames the tests of those
// after it; add new ones at the end to keep the names stable.
const Payout kPayouts[] = {
    {"clans/quests/QuestManager.cpp: a finished quest paid at the day's change",
     [] {
         level::LevelProgressManager::SetLevel(12);
         core::DependencyResolver::Register<clans::IClanSystem, clans::ClanSystem>();
         StartEconomy();
         auto& manager = clans::quests::QuestManager::Me();
         manager.TryStart();
         auto& resolver = clans::quests::QuestDataResolver::Me();
         // The difficulty is looked up while the quest is still among the active ones, because
         // discarding comes next and the reward is then found by id and difficulty together.
         const int done = manager.GetActiveQuestIds().front();
         const int difficulty = resolver.GetDifficultyForActiveQuest(done);
         resolver.DiscardQuest(done, difficulty);
         questReward = resolver.GetCoinRewardForQuestId(done, difficulty);
         // One day in seconds, so that the TryStart of the claim finds a new day and settles the
         // quest of the old one.
         Clock::Skip(86400);
         return Goods{{"coins", questReward}};
     },
     [] {
         // The day changes at a launch.
         core::DependencyResolver::Reset();
         // The reset has just removed the clan system, so it is registered again before the quest
         // manager comes up. A second claim happens on the same new day and must find nothing left
         // to settle.
         core::DependencyResolver::Register<clans::IClanSystem, clans::ClanSystem>();
         StartWallet();
         clans::quests::QuestManager::Me().TryStart();
     },
     [] { return Lines{Format("coin_sourced clan clan_quest {0}", questReward)}; }},

    {"achievements/Achievements.cpp: a milestone claimed",
     [] {
         StartEconomy();
         auto manager = achievements::AchievementDataManager::Me();
         manager->Load();
         // Progress of 5 on achievement 101 brings it to a milestone worth 2 gems, which is left
         // unclaimed here for the claim to take.
         manager->ProgressAchievements({101}, 5);
         return Goods{{"gems", 2}};
     },
     [] { achievements::AchievementDataManager::Me()->Claim(101); },
     [] { return Lines{"gems_sourced achievement_reward 2"}; }},

    {"achievements/Achievements.cpp: a segment claimed",
     [] {
         StartEconomy();
         auto manager = achievements::AchievementDataManager::Me();
         manager->Load();
         const auto& segment = *manager->SegmentMap().GetSegment(1, 1);
         // A segment falls due when its achievements are done, so each one is pushed through its
         // milestones in turn. Claim returns true as long as it paid something, hence the empty
         // loop. These gems and their lines arrive before the baseline is taken, so the 20 gems of
         // the segment are counted alone.
         for (const int id : segment.AchievementsInThisSegment) {
             for (const auto& milestone : manager->Definitions().Find(id)->milestones) {
                 manager->ProgressAchievements({id}, milestone.MilestoneCondition);
             }
             // Their own claims are other payouts.
             while (manager->Claim(id)) {
             }
         }
         return Goods{{"gems", 20}};
     },
     [] {
         auto manager = achievements::AchievementDataManager::Me();
         manager->ClaimSegment(manager->SegmentMap().GetSegment(1, 1)->id);
     },
     [] { return Lines{"gems_sourced achievement_reward segment 20"}; }},

    {"dailyrewards/DailyRewardSystem.cpp: the day's reward taken",
     [] {
         UseLocalServices();
         LogInAs("payouts");
         const auto config = dailyrewards::DailyRewardConfigData::Me();
         // The seven rewards are set by hand so the amount does not hang on the shipped values:
         // the first day gives "gems_1", which is the single gem expected.
         config->dailyRewardData = {"gems_1",  "gems_2",  "gems_3", "gems_5",
                                    "gems_10", "gems_15", "gems_20"};
         config->unlockCondition = {};
         dailyrewards::dailyRewardRecord->hasFirstSessionChecked = true;
         dailyrewards::dailyRewardRecord.Save();
         StartEconomy();
         return Goods{{"gems", 1}};
     },
     [] {
         // Setting up, giving and collecting are run in full both times, with the clock unmoved,
         // so the second round falls on the same day and must give nothing.
         auto& system = dailyrewards::DailyRewardSystem::Me();
         system.InitRewardData();
         system.GiveRewards();
         system.Collect();
     },
     [] { return Lines{"gems_sourced daily_reward 1"}; }},

    {"calendar/core/KVRManager.cpp: the gems of a day paid for and never played, given back",
     [] {
         StartEconomy();
         // The 5 gems are put aside here and paid by RefundUnplayed, which must find nothing held
         // when it is called again.
         calendar::KVRManager::Me().HoldRefund(5);
         return Goods{{"gems", 5}};
     },
     [] { calendar::KVRManager::Me().RefundUnplayed(); },
     [] { return Lines{"gems_sourced kvr_no_internet 5"}; }},

    {"calendar/states/CalendarStates.cpp: a milestone of the days played, claimed",
     [] {
         StartEconomy();
         auto& manager = calendar::KVRManager::Me();
         manager.Initialise();
         const auto settings = calendar::KVRCommonData::Get();
         settings->milestoneWiseReward[0] = "gems_5";
         // Marks today and the days just before it as played, until the run is as long as the
         // first milestone asks. Days are keyed in seconds, 86400 apart, so a milestone of 3 days
         // would mark today, today - 86400 and today - 172800.
         const int days = calendar::MilestoneDays(settings->milestoneNumber[0]);
         for (int day = 0; day < days; ++day)
             manager.Data().status[manager.Today() - day * 86400] = true;
         // Saved so that the days are on disk before the claim: each cut is reopened from files,
         // and days held in memory alone would be missing there.
         manager.SaveData();
         return Goods{{"gems", 5}};
     },
     [] {
         // The claim wants a transform to work under, and an empty object is enough. It leaves the
         // reward due, and since no popup closes here, PayWhatIsDue does the crediting.
         calendar::ClaimNextMilestone(*Spawn("<Object/>")->GetTransform());
         PayWhatIsDue();
     },
     [] { return Lines{"gems_sourced kvr_milestone_reward 5"}; }},

    {"clans/core/ClanSystem.cpp: the house's welcome gift",
     [] {
         core::DependencyResolver::Register<clans::IClanSystem, clans::ClanSystem>();
         StartEconomy();
         return Goods{{"gems", 50}};
     },
     [] { clans::ClanSystem::Me().CreditJoinReward({}); },
     [] { return Lines{"gems_sourced clan clan_entry 50"}; }},

    {"clans/core/ClanSystem.cpp: the gems of a house that was never made, given back",
     [] {
         core::DependencyResolver::Register<clans::IClanSystem, clans::ClanSystem>();
         StartEconomy();
         // Set straight in the saved data, as if 30 gems had been taken for a house still being
         // made. Settling has to clear the amount as it pays, or the second claim would pay it
         // again.
         clans::ClanSystem::Me().Data().pendingCreate.gems = 30;
         clans::ClanSystem::Me().SaveData();
         return Goods{{"gems", 30}};
     },
     [] { clans::ClanSystem::Me().SettleNewClan(""); },
     [] { return Lines{"gems_sourced create_house_return 30"}; }},

    {"room/RoomPurchases.cpp: the room's starting cash",
     [] {
         StartEconomy();
         return Goods{{"cash", 100}};
     },
     [] { room::GrantStartingCash(); }, [] { return Lines{"cash_sourced player_room_ftue 100"}; }},

    {"monetization/iap/IAPHandler.cpp: gems bought in the store, and delivered again",
     [] {
         StartEconomy();
         return Goods{{"gems", 25}};
     },
     [] {
         // Both deliveries carry the same order id, "order", so the second has to be recognised as
         // one already fulfilled.
         monetization::IAPHandler::Me().Fulfil("order",
                                               {.skuId = "gems_25", .quantityPurchased = 1});
     },
     [] { return Lines{"gems_sourced IAP_purchase gems_25 25"}; }},

    {"economy/followers/SubscriberDataManager.cpp: a followers' milestone claimed",
     [] {
         StartEconomy();
         // The level is written to the record directly, without gaining followers, and saved so
         // that the pending reward of 3 gems outlives a relaunch.
         economy::subscribersRecord->milestoneLevel = 1;
         economy::subscribersRecord.Save();
         return Goods{{"gems", 3}};
     },
     [] {
         economy::SubscriberDataManager::Me().ClaimPendingRewards();
         PayWhatIsDue();
     },
     [] { return Lines{"gems_sourced narration_reward 3"}; }},

    {"piggybank/PiggyBank.cpp: the bank broken, and delivered again",
     [] {
         UseLocalServices();
         LogInAs("payouts");
         // The shipped settings are replaced so that the bank is open at any level and counts one
         // for one: with a multiplier of 1, the 100 put in below makes exactly 100 gems.
         auto& bank = piggybank::PiggyBankConfigData::Me()->PiggyBankData;
         bank.killSwitch = true;
         bank.unlockLevel = 0;
         bank.currencyMultiplier = 1;
         StartEconomy();
         // Fired after the economy is up and before the bank is filled, since the bank is part of
         // what is sold for money.
         Fire<monetization::PlayerIAPDataLoaded>();
         piggybank::PiggyBankController::Me().UpdateCurrencyAndGetState(100);
         return Goods{{"gems", 100}};
     },
     [] {
         // The payload carries the sum in the bank, and it matches the 100 gems arranged. The
         // order id "bank" is the same in both deliveries.
         monetization::IAPHandler::Me().Fulfil(
             "bank", {.skuId = "piggy_payer", .quantityPurchased = 1, .payload = "100"});
     },
     [] { return Lines{"gems_sourced piggy_bank piggy_payer iap_purchase 100"}; }},

    {"tutorials/narrative/NarrativeDataController.cpp: the reward of a story scene",
     [] {
         StartEconomy();
         level::LevelProgressManager::SetLevel(5);
         return Goods{{"gems", 3}};
     },
     [] {
         tutorials::NarrativeDataController::Me().FinishNarrative();
         PayWhatIsDue();
     },
     [] { return Lines{"gems_sourced narration_reward 3"}; }},

    {"events/battlepass/BattlePass.cpp: a milestone's reward taken",
     [] {
         StartPass();
         return Goods{{"gems", 1}};
     },
     [] {
         // Takes the free reward of milestone 0, "gems_1". The line reads "5 1" because the
         // season's eventId is 5 and the amount is 1.
         battlepass::BPController::Me().CollectReward(false, 0);
         RelaunchPass();
     },
     [] { return Lines{"gems_sourced battle_pass 5 1"}; }, true},

    {"events/battlepass/BattlePass.cpp: what was reached and not taken, paid at the season's end",
     [] {
         StartPass();
         // Five points reach the second milestone, so with the first, which asks for 0, two free
         // rewards of 1 gem each stand untaken. That makes the 2 gems due and the two lines
         // expected. The golden rewards do not count here.
         battlepass::BattlePassProgressData::Me().UpdateBPCurrencyEarned(5);
         battlepass::BPController::Me().AdvanceMilestones();
         // An hour past the season's 24, so the relaunch that follows finds it ended. Had the
         // clock not moved, the rewards would still be waiting to be taken by hand.
         Clock::Skip(25 * 3600);
         RelaunchPass();
         return Goods{{"gems", 2}};
     },
     [] {
         // The check has to come first, since it finds what the next call then claims; the
         // relaunch pays it.
         battlepass::BPController::Me().CheckForPendingRewards();
         battlepass::BPController::Me().ClaimUnclaimedRewards();
         RelaunchPass();
     },
     [] {
         return Lines{"gems_sourced bp_unclaimed_reward -1 1",
                      "gems_sourced bp_unclaimed_reward -1 1"};
     },
     true},
    {"clans/superfans/SuperfanRequests.cpp: a superfan sent to a mate's request",
     [] {
         auto& services = UseLocalServices();
         LogInAs("payouts");
         Template<>("Backend.in-game").Instantiate();
         persistence::GameModule::RegisterAll();
         StartEconomy();
         // A second player on the same services makes the house and asks for help, because the
         // payout needs a request that is not the player's own.
         services::Cook mate("mate", &services);
         const Json clan = mate.Run("AutoJoin", Json::Object({{"clanName", "Pans"}}))["groupId"];
         helpAsked =
             mate.Run("RequestSuperFanToClan", Json::Parse(R"({"type": 2, "maxHelp": 3})"))["Id"]
                 .AsString();
         // Puts the player in the mate's house on the services. The steps after it give the call
         // time to finish before the local clan system is told of the move.
         platform::Cloud::Call(
             "ExecuteFunction",
             Json::Object({{"FunctionName", "SwitchOrJoinClan"},
                           {"FunctionParameter",
                            Json::Object({{"data", Json::Object({{"clanId", clan}})}})}}));
         Step(3);
         clans::ClanSystem::Me().OnJoined(clan.AsString());
         return Goods{{"coins", 100}};
     },
     [] {
         // One superfan is sent to a request with a maxHelp of 3, so at the second try it is not a
         // full request that has to stop the payment.
         clans::SuperfanSystem::Me().SendHelp(helpAsked, 1, {});
         Step(3);
     },
     [] { return Lines{"coin_sourced clan superfan_help 100"}; }},
    {"deals/Deals.cpp: a deal bought, and delivered again",
     [] {
         UseLocalServices();
         LogInAs("payouts");
         // A single running deal is set up in place of the shipped ones, so the purchase of its
         // SKU can lead to no other reward than "gems_50".
         auto& ops = *deals::DealLiveOps::Me();
         ops.unlockCondition = {};
         ops.isFeatureActive = ops.isLTDActive = true;
         ops.maxActiveLTD = 1;
         deals::DealConfig deal;
         deal.id = 2;
         deal.type = deals::DealTypes::LTD;
         deal.mainSkuId = "deal_gem_feast";
         deal.isActive = true;
         deal.rewardId = "gems_50";
         ops.deals = {deal};
         StartEconomy();
         return Goods{{"gems", 50}};
     },
     [] {
         // The order id "deal" is repeated on the second delivery. The purchase leaves the reward
         // due, and PayWhatIsDue credits it.
         monetization::IAPHandler::Me().Fulfil("deal",
                                               {.skuId = "deal_gem_feast", .quantityPurchased = 1});
         PayWhatIsDue();
     },
     [] { return Lines{"gems_sourced narration_reward 50"}; }},
    {"events/race/RaceStates.cpp: a round of the race won",
     [] {
         StartEconomy();
         // The event runs for 3 * 24 * 60 = 4320 minutes and starts now, so it is under way during
         // both claims.
         race::DayWiseRaceEventData config{.eventDurationInMinutes = 3 * 24 * 60,
                                           .eventActiveDay = 1};
         for (int round = 1; round <= 2; ++round) {
             config.raceEventRounds.push_back(
                 {.roundId = round,
                  .roundReward = {"coins_500", "coins_250", "coins_100"},
                  .requiredFuel = 60});
         }
         auto& data = race::RaceEventDataManager::Data();
         // Emptied first, so that no state of an earlier race mixes with the new event. The six
         // vehicles are the player's and those of the five named bots.
         data = {};
         data.isEarlyEventPassed = true;
         data.ConfigureNewEvent(config, Clock::UtcNow().UnixSeconds(),
                                {.vehicleCount = 6, .botNames = {"Ana", "Bo", "Cy", "Di", "Ed"}});
         auto& manager = race::RaceEventDataManager::Me();
         manager.StartNextRound();
         // The score equals the 60 that the round requires and is set for the player alone, so the
         // round is won and the first of its three rewards, "coins_500", is due.
         manager.CurrentRoundProgress()->Player()->score = 60;
         race::RaceEventDataManager::Save();
         return Goods{{"coins", 500}};
     },
     [] {
         race::ClaimRoundReward(*Spawn("<Object/>")->GetTransform());
         PayWhatIsDue();
     },
     [] { return Lines{"coin_sourced Race 1 1 500"}; }, true},
    {"clans/league/League.cpp: the chest of a round that the house played",
     [] {
         UseLocalServices();
         LogInAs("payouts");
         Template<>("Backend.in-game").Instantiate();
         persistence::GameModule::RegisterAll();
         core::DependencyResolver::Register<clans::IClanSystem, clans::ClanSystem>();
         StartEconomy();
         const auto liveOps = clans::league::ClanLeaderboardLiveOps::Me();
         liveOps->unlockCondition = {};
         // Every league reward is made the same, so the 10 gems are due whatever league or place
         // the services give the house.
         for (auto& entry : liveOps->leagueRewards.rewards) entry.reward = "gems_10";
         // The house plays a round on the services, which rank it once it has ended.
         const auto run = [&](const char* function, Json data = Json::Object()) {
             // The reply is written to this local by reference, so it has to come within the three
             // steps below; a call that gets none returns an empty Json.
             Json answer;
             platform::Cloud::Call(
                 "ExecuteFunction",
                 Json::Object(
                     {{"FunctionName", function},
                      {"FunctionParameter", Json::Object({{"gameId", "zivoduv_0"},
                                                          {"featureId", liveOps->featureId},
                                                          {"dbIndex", liveOps->dbIndex},
                                                          {"data", data}})}}),
                 [&](const Json& reply) { answer = reply["FunctionResult"]["data"]; });
             Step(3);
             return answer;
         };
         const Json clan = run("AutoJoin", Json::Object({{"clanName", "Pans"}}))["groupId"];
         clans::ClanSystem::Me().OnJoined(clan.AsString());
         // Moves the clock an hour at a time until the services report status 2, so the score
         // below is sent at the right time. It gives up after 24 tries rather than looping for
         // ever.
         for (int hour = 0; hour < 24 && run("ClanLeagueStatus")["status"].AsInt() != 2; ++hour)
             Clock::Skip(3600);
         run("ClanLeagueReportScore", Json::Object({{"value", 1000}}));
         // Four days take the round past its end, and asking for the status again makes the
         // services look at it and rank the house.
         Clock::Skip(4 * 86400);
         run("ClanLeagueStatus");
         auto& league = clans::league::LeagueService::Me();
         league.FetchRewards();
         Step(3);
         // Checks the arrangement itself, so that a round which was never ranked is seen here and
         // not mistaken for a claim that failed to pay.
         EXPECT_TRUE(league.IsRewardPending());
         return Goods{{"gems", 10}};
     },
     [] {
         // The outcomes are read again, as each launch of the league reads them.
         using clans::league::LeagueService;
         // The first claim ends in PayWhatIsDue, which empties the resolver, so the second finds
         // no league service and has to register one, with the clan system that it works with
         // ahead of it.
         if (!core::DependencyResolver::Resolve<LeagueService>()) {
             core::DependencyResolver::Register<clans::IClanSystem, clans::ClanSystem>();
             core::DependencyResolver::Register<LeagueService>(std::make_shared<LeagueService>());
         }
         LeagueService::Me().FetchRewards();
         Step(3);
         LeagueService::Me().ClaimPendingReward();
         PayWhatIsDue();
     },
     [] {
         // The services choose the id of the house, so the expected line can be put together only
         // at run time.
         return Lines{Format("gems_sourced leaderboard {0} 10", clans::ClanSystem::Me().ClanId())};
     },
     true},
    {"room/RoomPurchases.cpp: the room's gift for the items bought",
     [] {
         StartEconomy();
         const room::RoomData& place = *room::RoomProgress::Room();
         for (const room::Tasks& task : place.tasks) {
             for (const room::Items& item : task.items) {
                 // Buying stops as soon as one gift is reached, so exactly one gift of 100 cash is
                 // due. The break leaves just the inner loop; the later tasks are still visited,
                 // but each stops at this check before buying anything.
                 if (!room::RoomProgress::ReachedGifts().empty()) break;
                 if (!room::RoomProgress::IsPurchased(task.taskId, item.itemId)) {
                     room::RoomProgress::OnItemPurchase(task.taskId, item.itemId);
                 }
             }
         }
         return Goods{{"cash", 100}};
     },
     [] {
         room::ClaimReachedGifts(*Spawn("<Object/>")->GetTransform());
         PayWhatIsDue();
     },
     [] { return Lines{"cash_sourced decor_reward 100"}; }},
};

// GoogleTest finds this by the argument's type and prints the source of the payout in its
// messages, where it would otherwise dump the bytes of the struct.
void PrintTo(const Payout& payout, std::ostream* out) { *out << payout.source; }

// Durable writes are switched on for these tests alone and off again afterwards, so that tests run
// later in the same process are not affected.
struct Payouts : testing::TestWithParam<Payout> {
    void SetUp() override { SetDurableWrites(true); }
    void TearDown() override { SetDurableWrites(false); }
};

// Goes in three rounds: the claim is made under a watched disk and checked for its amount and
// lines, then it is made again and must change nothing, and last each folder saved along the way
// is reopened as a relaunch would open it.
TEST_P(Payouts, PayOnceAndAreToldOnceInTheirStepAtEveryCut) {
    const Payout& payout = GetParam();
    const Goods due = payout.arrange();
    Step(2);
    // Writes still waiting from the arrangement are finished here. Otherwise they would land
    // during the claim and be taken for cuts of its step, and the baseline below would not match
    // the disk.
    LocalDataStore::Main().Settle();
    const Goods before = Held();
    const std::size_t toldBefore = MoneyLines().size();

    std::vector<std::map<std::string, std::string>> cuts;
    {
        // Each write of the step reaches the disk through it, and a kill may come after any.
        PowerCut disk;
        // The first cut is the folder before the claim, where nothing may be paid or told, and the
        // last is taken after the store has settled. Those between come from the hook, one for
        // each write.
        cuts.push_back(AsKilled(Paths::Data()));
        disk.afterEach = [&] { cuts.push_back(AsKilled(Paths::Data())); };
        payout.claim();
        Step(2);
        LocalDataStore::Main().Settle();
        // Unhooked before the scope ends, so that no later write adds a cut to the list.
        disk.afterEach = nullptr;
        cuts.push_back(AsKilled(Paths::Data()));
    }
    EXPECT_EQ(Added(before, Held()), due) << "paid once, by its amount";
    const Lines dueLines = payout.told();
    const auto told = MoneyLines();
    std::string heard;
    for (const Line& line : told) heard += line.told + "\n";
    // An assertion rather than an expectation, because the loop below indexes told from toldBefore
    // on and would run past its end if lines were missing.
    ASSERT_EQ(told.size(), toldBefore + dueLines.size()) << "its money lines, in\n" << heard;
    for (std::size_t i = 0; i < dueLines.size(); ++i) {
        const Line& line = told[toldBefore + i];
        // The wallet part is cut off before comparing: "gems_sourced clan clan_entry 50, wallet
        // ..." becomes "gems_sourced clan clan_entry 50". The wallet is checked apart, below.
        EXPECT_EQ(line.told.substr(0, line.told.find(", wallet")), dueLines[i]);
        EXPECT_FALSE(line.batch.empty()) << line.told << ": told in its step";
    }
    // With 10 gems held and 1 paid, a payout told as it is claimed must end in "10 gems", as the
    // money comes later, and another in "11 gems". Just the last line is compared, since a claim
    // with several sums may log a different wallet in the earlier ones.
    const Goods wallet = payout.isToldAsClaimed ? before : Held();
    EXPECT_THAT(told.back().told, testing::EndsWith(Format(", wallet w1_{0} {1} gems",
                                                           wallet.at("coins"), wallet.at("gems"))));

    // A second tap, or the same claim replayed after a relaunch.
    payout.claim();
    Step(2);
    LocalDataStore::Main().Settle();
    EXPECT_EQ(Added(before, Held()), due) << "claimed again, it pays nothing more";
    EXPECT_EQ(MoneyLines().size(), told.size()) << "claimed again, it tells nothing more";

    // The cuts are laid out beside the real folder, one after another in the same place, so
    // replaying them leaves the player's own data alone.
    const std::string copy = Paths::Data() + "-cut";
    for (std::size_t cut = 0; cut < cuts.size(); ++cut) {
        PowerCut::Restore(cuts[cut], copy);
        const auto [held, lines] = AsRelaunched(copy);
        const Goods added = Added(before, held);
        // The counts are unsigned, so a cut with fewer lines than the baseline would wrap to a
        // huge number. Taking the smaller one gives 0 instead: with 3 lines found and 5 before, 3
        // - 3.
        const std::size_t toldHere = lines.size() - std::min(lines.size(), toldBefore);
        const bool isPaid = added == due;
        // A cut may fall on either side of the payment, so both outcomes pass, but not a mix. For
        // the season's end, 2 gems with one line told fails, and so does 1 gem with any number of
        // lines.
        EXPECT_TRUE((added.empty() && toldHere == 0) || (isPaid && toldHere == dueLines.size()))
            << "cut " << cut << " of " << cuts.size() << " leaves " << ToJson(added).Dump()
            << " paid, " << toldHere << " told";
    }
    RemovePath(copy);
}

INSTANTIATE_TEST_SUITE_P(EveryPayout, Payouts, testing::ValuesIn(kPayouts),
                         [](const testing::TestParamInfo<Payout>& info) {
                             // GoogleTest allows just letters, digits and underscores in these
                             // names, so the source text, with its slashes and spaces, cannot
                             // serve.
                             return Format("{0}", info.index);
                         });

}  // namespace
}  // namespace corvane::test
