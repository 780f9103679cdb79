/*
 * Chooses the player's quests, keeps their slots filled and renews them when the day changes.
 * Nothing is drawn until TryStart finds clans unlocked at a scene change; it then loads the
 * catalogue, seeds the random numbers and sets up the listeners. ActiveEntries is the centre: it
 * collects the entries that hold a slot and, while slots are free, has new ones drawn and written
 * to the record. A changed day credits finished, unclaimed quests, clears the record and starts
 * over through the same path.
 */
#include "game/clans/quests/QuestManager.h"

#include <algorithm>

#include "engine/support/Strings.h"

#include "game/analytics/public/AnalyticsSignals.h"
#include "game/analytics/public/PlayerRoomAnalytics.h"
#include "game/analytics/public/Whereabouts.h"

#include "game/clans/public/ClanLiveOpsData.h"
#include "game/clans/public/ClanSignals.h"
#include "game/core/calendar/CalendarSignals.h"
#include "game/core/level/LevelSignals.h"
#include "game/core/localization/Localize.h"
#include "game/core/time/ServerTime.h"
#include "game/economy/public/Grant.h"
#include "game/economy/public/RewardCurrency.h"
#include "game/economy/public/RewardHandler.h"
#include "game/economy/public/RewardSource.h"
#include "game/level/public/FeatureUnlock.h"
#include "game/persistence/economy/RewardCatalogue.h"
#include "game/persistence/economy/RewardSignals.h"
#include "game/persistence/entry/GameModule.h"
#include "game/persistence/level/LevelProgressManager.h"

namespace corvane::clans::quests {

REGISTER(FeatureQuestEligibilityCheckerDataSO);

namespace {

constexpr char kTag[] = "Quests";
constexpr char kPlayerRoomIdentifier[] = "player_room";
constexpr char kCalendarIdentifier[] = "kvr";
// Stands in a catalogue link for the place and is filled when the entry is made: w3r2 for world 3,
// restaurant 2, w0r0 for the latest, w-1r-1 for any. QuestDataResolver swaps the last two for a
// real place on reading.
constexpr char kPlaceholder[] = "w#r#";

using level::LevelProgressManager;
using Data = QuestsPlayfabData;

IClanSystem* Clans() { return DependencyResolver::Resolve<IClanSystem>(); }

/// The drawn quests that a locked feature cannot take.
void DropQuestsOf(std::vector<const Quest*>& list, bool isUnlocked, const char* identifier) {
    if (isUnlocked) return;
    const auto before = list.size();
    std::erase_if(list, [&](const Quest* quest) { return Contains(quest->deeplink, identifier); });
    Log::Info(kTag, Format("[Quests] {0} locked: {1} of {2} quests left", identifier, list.size(),
                           before));
}

/// What a quest's reward brought, once it is credited.
void ReportCollected(const std::string& rewardId) {
    const auto here = analytics::Whereabouts::Current();
    for (const economy::Reward& reward : economy::RewardsOf(rewardId)) {
        const analytics::Numbers numbers{double(reward.Quantity), double(here.WorldId()),
                                         double(here.RestaurantId()), double(here.level)};
        if (reward.type == economy::RewardType::CashCurrency) {
            analytics::PlayerRoomAnalytics::SendCashSourced(kQuestRewardSource, 0, reward.Quantity,
                                                            false);
        } else if (const auto currency = economy::CurrencyTypeOf(reward.type)) {
            Fire(analytics::CustomCurrencyAnalyticsValues{
                *currency, {kQuestRewardSource, "clan_quest"}, numbers});
        }
    }
}

const economy::RewardSource questRewards(kQuestRewardSource, kQuestRewardSource, ReportCollected);

const persistence::GameModule module(
    {.name = "ClanQuests", .forceResolve = [] {
         QuestsPlayfabData::Me();
         // The pointer shares an empty owner, so it never deletes the resolver, which is a
         // singleton and must not be freed by whoever holds the pointer.
         DependencyResolver::Register<IQuestNotificationCountResolver>(
             std::shared_ptr<IQuestNotificationCountResolver>(std::shared_ptr<void>{},
                                                              &QuestDataResolver::Me()));
         QuestManager::Me();
     }});

}  // namespace

void CountWonInClan(const std::string& rewardId) {
    auto* clans = Clans();
    if (!clans) return;
    ClanData& data = clans->Data();
    for (const economy::Reward& reward : economy::RewardsOf(rewardId)) {
        if (reward.type == economy::RewardType::GrindCurrency)
            data.TotalCoinsSourcedInCurrentClan += reward.Quantity;
        if (reward.type == economy::RewardType::PremiumCurrency)
            data.TotalGemsSourcedInCurrentClan += reward.Quantity;
    }
    clans->SaveData();
}

// The whole link must equal the row's, unlike the search for a part of it in DropQuestsOf, and
// CanSelectQuest passes the catalogue's link with its placeholder still unfilled. No row, or a row
// whose checker type is unknown, means eligible.
bool FeatureQuestEligibilityCheckerDataSO::IsFeatureEligible(const std::string& deeplinkId,
                                                             int questId, int difficulty) {
    const auto& rows = featureQuestEligibleConditionData;
    const auto row =
        std::ranges::find(rows, deeplinkId, &FeatureQuestEligibleConditionData::deeplink);
    if (row == rows.end()) return true;
    auto& checker = checkers[std::size_t(row - rows.begin())];
    // Made on first need and kept under the row's index, so the rows must not change order
    // afterwards.
    if (!checker) checker = FeatureQuestEligibleCheckerType::Create(row->eligibilityChecker);
    return !checker || checker->IsFeatureEligible(questId, difficulty);
}

QuestManager::QuestManager() {
    // Clans can be unlocked during play, so each scene change tries again until a start succeeds.
    Scenes::Changed().Add(this, [this] { TryStart(); });
    SignalManager::Subscribe<ClanJoinedSignal>(
        this, [](const ClanJoinedSignal&) { Data::ResetQuestCompletedInCurrentClan(); });
    SignalManager::Subscribe<ClanQuestsInCurrentClanQuery>(
        this, [](ClanQuestsInCurrentClanQuery& query) {
            query.completed = Data::TotalQuestsCompletedInCurrentClan();
        });
    // Every level starts with an empty strip.
    SignalManager::Subscribe<level::OnLevelSetupSignal>(
        this, [](const auto&) { QuestProgressMonitor::Me().Reset(); });
}

bool QuestManager::ClansUnlocked() {
    const IClanSystem* clans = Clans();
    return clans && clans->IsClanUnlocked();
}

int QuestManager::NumberOfQuestSlots() {
    const auto settings = ClanLiveOpsData::Me();
    // A negative setting counts as none, which keeps the bounds of the clamp in GetRandomQuests in
    // order.
    return settings ? std::max(settings->numberOfQuestSlots, 0) : 0;
}

void QuestManager::TryStart() {
    if (started || !ClansUnlocked()) return;
    // Set first, because ActiveEntries gives nothing until it is true. The catalogue and the
    // random numbers must then be ready before ActiveEntries, which may draw quests.
    started = true;
    catalogue = QuestDetailsJson::Load();
    random.emplace(std::uint64_t(core::ServerTime::LocalTime().UnixSeconds()) * 2654435761u +
                   std::uint64_t(Data::NumberOfQuestsCompleted()));
    RemoveProgressIfAllQuestsComplete();
    // Called to fill the free slots, after claimed quests had their chance to leave; the result is
    // not needed.
    ActiveEntries();
    CheckAndResetQuests();
    InitialiseEventManager();
}

int QuestManager::RandomNumber(int start, int end) { return random->Range(start, end); }

void QuestManager::RemoveProgressIfAllQuestsComplete() {
    std::vector<int> rewarded;
    for (const auto& entry : Data::InfiniteQuestProgress())
        if (entry.rewarded) rewarded.push_back(entry.questId);
    const auto finite = std::ranges::count_if(Data::FiniteQuestProgress(), [](const auto& entry) {
        return entry.rewarded && !entry.inactive;
    });
    // Claimed infinite quests leave here only when claims fill the slots. With 3 slots, 2 claimed
    // infinite quests and 1 claimed finite one make 3, and the two infinite ones are removed; with
    // one claim fewer they all stay.
    if (int(rewarded.size() + finite) >= NumberOfQuestSlots()) Data::RemoveInfiniteQuests(rewarded);
}

void QuestManager::CheckAndResetQuests() {
    const int generated = Data::QuestGeneratedDate();
    // Zero skips the reset. Otherwise a different day triggers it, whether later or earlier than
    // the recorded one.
    if (generated == 0 || generated == core::ServerTime::LocalTime().Day()) return;
    Log::Info(kTag, "[Quests] Resetting quest due to day change.");
    // Finished quests that were never claimed are paid with the end of the day, as one: the
    // record keeps them until their rewards are the player's. Each is told as a claim is, in this
    // step, so that a kill tells it once with its coins.
    economy::Run(
        {.name = "clan_quests_unclaimed", .Execute = [this] {
             for (auto* list : {&Data::InfiniteQuestProgress(), &Data::FiniteQuestProgress()}) {
                 for (const QuestProgress& entry : *list) {
                     const auto* target =
                         catalogue.GetQuestTargetData(entry.questId, entry.difficulty);
                     if (entry.rewarded || entry.inactive || !target ||
                         entry.progress < target->target)
                         continue;
                     const std::string reward = target->rewardId;
                     // Holds its own copy of the reward id, so it does not depend on the entry,
                     // which the clearing below removes.
                     const auto paid = [reward](auto&&...) {
                         Log::Info(kTag, Format("[Quests] {0} given to player in "
                                                "background.",
                                                reward));
                         CountWonInClan(reward);
                     };
                     const auto unpaid = [reward](auto&&...) {
                         Log::Error(kTag, Format("[Quests] Failed to give reward {0} to "
                                                 "player in background.",
                                                 reward));
                     };
                     const economy::CreditedFor claimed(entry.ClaimName());
                     economy::Credit(questRewards, reward, {this, paid}, {this, unpaid});
                 }
             }
             // Must follow the loop, which walks the record's own lists by reference; clearing
             // them earlier would lose unpaid rewards.
             OnAllQuestCompleted();
         }});
}

void QuestManager::OnAllQuestCompleted() {
    Data::ClearQuestProgressList();
    events.ResetListeners();
    InitialiseEventManager();
}

// Must run for a newly drawn quest to be counted, since a refill by ActiveEntries alone makes no
// listener. The entries are handed on as copies, so no listener keeps a pointer into the record.
void QuestManager::InitialiseEventManager() {
    events.ResetListeners();
    std::vector<QuestProgress> active;
    for (const QuestProgress* entry : ActiveEntries()) active.push_back(*entry);
    events.Initialise(Resources::Only<QuestListenerInfoSO>(), catalogue.quests, active);
}

// An infinite entry holds its slot as long as it is in the record, even once claimed; a finite one
// frees it when claimed, made inactive or left without a target in the catalogue. The pointers
// lead into the record, so use them before it changes.
std::vector<QuestProgress*> QuestManager::ActiveEntries() {
    const auto collect = [this] {
        std::vector<QuestProgress*> active;
        for (auto& entry : Data::InfiniteQuestProgress()) active.push_back(&entry);
        for (auto& entry : Data::FiniteQuestProgress()) {
            if (!catalogue.GetQuestTargetData(entry.questId, entry.difficulty)) {
                Log::Info(kTag, Format("[Quest] Target data is null for id {0}", entry.questId));
                continue;
            }
            if (!entry.inactive && !entry.rewarded) active.push_back(&entry);
        }
        return active;
    };
    if (!started) return {};
    auto active = collect();
    // Each pass adds what it can; one that adds nothing ends the refill.
    while (int(active.size()) < NumberOfQuestSlots()) {
        const auto before = active.size();
        CreateQuestProgressData();
        // Collected again, because new entries can move the old ones and leave the earlier
        // pointers dangling.
        active = collect();
        // Too few quests may be eligible, and without this the loop would not end.
        if (active.size() <= before) break;
    }
    return active;
}

void QuestManager::CreateQuestProgressData() {
    const auto ids = GetRandomQuests();
    for (const int id : ids) {
        Log::Info(kTag, Format("[Quests]: Selected quest id: {0}", id));
        const Quest* quest = catalogue.GetQuestConfigData(id);
        if (!quest) continue;
        const auto [world, restaurant] = GetWorldAndRestaurantId(*quest);
        std::string deeplink = quest->deeplink;
        if (Contains(deeplink, kPlaceholder))
            deeplink = Replace(deeplink, kPlaceholder, Format("w{0}r{1}", world, restaurant));
        // drawnDifficulty comes from the same draw as the ids, so each lookup succeeds; for an id
        // that was not drawn it would throw.
        Data::CreateProgressDataObject(*quest, drawnDifficulty.at(id), world, restaurant, deeplink);
    }
}

std::vector<int> QuestManager::GetRandomQuests() {
    const auto [world, restaurant] = LastUnlockedWorldAndRestaurant();
    std::vector<const Quest*> candidates;
    for (const Quest& quest : catalogue.quests) {
        // With only the first restaurant open there is no past one to play.
        if (world == 1 && restaurant == 1 &&
            quest.restaurantType == QuestRestaurantType::SpecificPast)
            continue;
        candidates.push_back(&quest);
    }
    DropQuestsOf(candidates, level::IsFeatureUnlocked(worldmap::FeatureType::PlayerRoom),
                 kPlayerRoomIdentifier);
    DropQuestsOf(candidates, calendar::IsCalendarOpen(), kCalendarIdentifier);
    const int slots = NumberOfQuestSlots();
    const int count = int(candidates.size());
    // Gives none at all, even if a single slot is free, when the filtered list is shorter than the
    // number of slots.
    if (count < slots) {
        Log::Error(kTag,
                   Format("[Quests] Not enough quests. Total filtered quest count: {0}", count));
        return {};
    }
    const int completed = Data::CompletedQuestIdCount();
    const int finite = int(Data::FiniteQuestProgress().size());
    // Completed quests are refused by CanSelectQuest, so the list is cleared before the choice
    // runs short. With 20 candidates, 15 completed, 3 finite entries and 3 slots, 20 - 15 - 3
    // leaves 2, and the completed ones may come again.
    if (completed >= count || count - completed - finite < slots) Data::ClearCompletedQuestList();

    int active = int(Data::InfiniteQuestProgress().size());
    for (const auto& entry : Data::FiniteQuestProgress())
        active += !entry.inactive && !entry.rewarded;
    // With 3 slots and 1 active quest, 2 are wanted; more active quests than slots give 0.
    const int wanted = std::clamp(slots - active, 0, slots);

    IClanSystem* clans = Clans();
    const int league = clans ? clans->LeagueId() : 0;
    drawnDifficulty.clear();
    std::vector<int> chosen;
    // Each candidate is drawn at most once, so that the draw ends when too few can be taken.
    while (int(chosen.size()) < wanted && !candidates.empty()) {
        // Used as an index, so the upper end must be left out of the range.
        const int at = RandomNumber(0, int(candidates.size()));
        const Quest* quest = candidates[at];
        candidates.erase(candidates.begin() + at);
        const int difficulty = GetDifficultyBasedOnLeague(catalogue, league, RandomNumber(1, 100));
        // The record test keeps a quest from being held twice; removing each candidate above does
        // the same within this draw.
        if (Data::GetQuestProgressData(quest->id) || !CanSelectQuest(*quest, difficulty)) {
            Log::Info(kTag, Format("[Quests] Quest {0} cannot be selected", quest->id));
            continue;
        }
        chosen.push_back(quest->id);
        drawnDifficulty[quest->id] = difficulty;
    }
    return chosen;
}

bool QuestManager::CanSelectQuest(const Quest& quest, int difficulty) {
    const auto eligibility = Resources::Only<FeatureQuestEligibilityCheckerDataSO>();
    const bool eligible =
        !eligibility || eligibility->IsFeatureEligible(quest.deeplink, quest.id, difficulty);
    return quest.isActive && !Data::IsQuestCompleted(quest.id) && eligible;
}

// Walks difficulties 1, 2, 3 and on, adding up their odds until the sum reaches the roll. With
// odds of 50, 30 and 20, a roll of 65 passes 50 and stops at 80, giving difficulty 2. An unknown
// league, or odds that add up to less than the roll, gives 1.
int QuestManager::GetDifficultyBasedOnLeague(const QuestDetailsJson& catalogue, int leagueId,
                                             int roll) {
    const auto& odds = catalogue.questProbabilities;
    const auto league = std::ranges::find(odds, leagueId, &QuestProbabilityData::leagueNumber);
    if (league == odds.end()) return 1;
    float counter = 0;
    for (int i = 0; i < int(league->questDifficultyData.size()); ++i) {
        const auto& list = league->questDifficultyData;
        const auto entry = std::ranges::find(list, i + 1, &QuestDifficultyProbability::difficulty);
        if (entry == list.end()) continue;
        if (counter + entry->probability >= float(roll)) return entry->difficulty;
        counter += std::trunc(entry->probability);
    }
    return 1;
}

std::pair<int, int> QuestManager::GetWorldAndRestaurantId(const Quest& quest) {
    switch (quest.restaurantType) {
        // Not a place but a mark; the listeners test it at each signal, so the quest follows the
        // player to a newly unlocked restaurant.
        case QuestRestaurantType::Latest: return {0, 0};
        case QuestRestaurantType::SpecificPast: {
            // A past restaurant: any open one but the latest, or the first if it is the only one.
            const auto latest = LastUnlockedWorldAndRestaurant();
            std::vector<std::pair<int, int>> past;
            for (const auto& details : LevelProgressManager::AllUnlockedRestaurantsData()) {
                const std::pair place{int(details.world), int(details.restaurant)};
                if (place != latest) past.push_back(place);
            }
            if (past.empty()) return {1, 1};
            return past[RandomNumber(0, int(past.size()))];
        }
        default: return {-1, -1};
    }
}

std::vector<int> QuestManager::GetActiveQuestIds() {
    std::vector<int> ids;
    for (const QuestProgress* entry : ActiveEntries()) ids.push_back(entry->questId);
    return ids;
}

int QuestManager::GetDifficultyForActiveQuestIds(int questId) {
    for (const QuestProgress* entry : ActiveEntries())
        if (entry->questId == questId) return entry->difficulty;
    return 1;
}

}  // namespace corvane::clans::quests

namespace corvane::clans {

// Gives 0 when the catalogue is not there or has no row for the pair.
int QuestTargetOf(int questId, int difficulty) {
    const auto* target = quests::QuestManager::Me().GetQuestConfigData()
                             ? quests::QuestManager::Me().GetQuestConfigData()->GetQuestTargetData(
                                   questId, difficulty)
                             : nullptr;
    return target ? target->target : 0;
}

}  // namespace corvane::clans
