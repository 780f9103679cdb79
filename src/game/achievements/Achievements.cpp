/*
 * Counts play towards achievement milestones, pays their rewards and keeps the outcome in the
 * saved record. Load reads both config files, reconciles the record with them and only then builds
 * the pipeline, whose handler calls back into ProgressAchievements and ResetAchievements. A
 * milestone reached there arrives in OnMilestoneComplete, which saves it and raises the count that
 * the map's toast step later takes. Claim and ClaimSegment pay a reward and mark it inside one
 * economy::Run. The flag isLoaded gates progress, claims and saves, so these do nothing until a
 * load has succeeded.
 */
#include "game/achievements/Achievements.h"

#include "engine/support/Boundary.h"
#include "game/achievements/public/AchievementSignals.h"
#include "game/analytics/public/AnalyticsSignals.h"
#include "game/analytics/public/Whereabouts.h"
#include "game/analytics/public/ZAVEventsManager.h"
#include "game/clans/public/ClanEventSignals.h"
#include "game/core/Core.h"
#include "game/core/level/LevelSignals.h"
#include "game/core/states/AutoPopupStep.h"
#include "game/core/states/WorldMapStateSignals.h"
#include "game/economy/public/Grant.h"
#include "game/economy/public/RewardCurrency.h"
#include "game/persistence/Transaction.h"
#include "game/persistence/configdownloads/ConfigDataAssetLoader.h"
#include "game/persistence/economy/RewardCatalogue.h"
#include "game/persistence/economy/RewardLooks.h"
#include "game/persistence/economy/RewardSignals.h"
#include "game/persistence/economy/Wallet.h"
#include "game/persistence/entry/GameModule.h"
#include "game/persistence/sync/DataMappings.h"
#include "game/persistence/worldmap/MapProgress.h"

namespace corvane::achievements {

namespace {

constexpr char kLogTag[] = "Achievements";

Ref<persistence::ConfigDataAsset> ConfigFile(const std::string& name) {
    return persistence::RequireConfigDataAsset(persistence::Modules::Achievements, name);
}

// Checks the shipped files on holders of its own, so the running manager is not touched. Faults
// are gathered in the report instead of stopping at the first one.
void CheckContent(ContentReport& report) {
    AchievementsHolder definitions;
    SegmentToAchievementMap segments;
    try {
        definitions.PopoulateFromJson(ConfigFile("AchievementData")->GetObject<AchievementsJson>());
        segments.PopoulateFromJson(ConfigFile("SegmentData")->GetObject<SegmentsJson>());
    } catch (const std::exception& fault) {
        // The checks go on after a failed load. A holder whose file did not load stays empty, so
        // its loop below has nothing to visit and adds no misleading follow-up faults.
        report.Require(false, std::string("the achievements do not load: ") + fault.what());
    }
    // An unknown id is reported once and then stands for an empty list, so RewardsOf is asked only
    // about rewards that exist.
    const auto requireReward = [&](const std::string& id, const std::string& whose) {
        const bool isKnown = economy::IsKnownReward(id);
        report.Require(isKnown, whose + " names the unknown reward \"" + id + "\"");
        for (const economy::Reward& reward :
             isKnown ? economy::RewardsOf(id) : std::vector<economy::Reward>{}) {
            report.Require(!!economy::RewardIcon(reward),
                           "the reward \"" + id + "\" has no picture");
        }
    };
    for (const int id : definitions.Ids()) {
        const AchievementDataObject& definition = *definitions.Find(id);
        const std::string whose = Format("the achievement {0}", id);
        report.Require(!definition.milestones.empty(), whose + " has no milestones");
        std::set<std::string> descriptions;
        for (std::size_t i = 0; i < definition.milestones.size(); ++i) {
            const AchievementMilestone& milestone = definition.milestones[i];
            // Ids must run 1, 2, 3 in list order. With the ids 1 and 3, the second milestone has i
            // = 1, so 2 is expected and the 3 is reported.
            report.Require(milestone.MilestoneId == static_cast<int>(i) + 1,
                           whose + " does not number its milestones from 1");
            report.Require(milestone.MilestoneCondition > 0, whose + " has a target below 1");
            requireReward(milestone.RewardID, whose);
        }
        // Only the first milestone needs a description key, since the converter of the raw rows
        // writes the key on the row that opens an achievement and not on those after it.
        report.Require(!definition.milestones.empty() &&
                           !definition.milestones.front().MilestoneDescLocID.empty(),
                       whose + " has no description");
        report.Require(definition.PerformedOn.find('_') == std::string::npos ||
                           definition.actionType == ActionType::ServeD ||
                           definition.actionType == ActionType::Cooked,
                       whose + " names a food with an underscore");
    }
    std::set<std::pair<unsigned, unsigned>> places;
    for (const SegmentDataObject& segment : segments.Segments()) {
        const std::string whose = Format("the segment {0}", segment.id);
        report.Require(segment.id > 0, whose + " has an id below 1");
        // GetSegment returns the first segment that matches a world and restaurant, so a second
        // one for the same place could never be found through it.
        report.Require(places.insert({segment.WorldId, segment.RestaurantId}).second,
                       whose + " shares its restaurant with another");
        requireReward(segment.RewardId, whose);
        report.Require(!!Resources::Load<Sprite>(segment.SegmentIcon), whose + " has no icon");
        for (const int id : segment.AchievementsInThisSegment) {
            report.Require(!!definitions.Find(id), whose + Format(" lists the unknown {0}", id));
        }
    }
}

const ContentRule contentRule(CheckContent, {"Achievements"});
// Resolving the module loads the definitions and reconciles the record, which has to happen before
// progress is counted or a claim is paid.
const persistence::GameModule module({.name = "Achievements", .forceResolve = [] {
                                          AchievementDataManager::Me()->Load();
                                      }});

// The toast: when milestones were reached since the map last showed it. Its count goes with it.
// It lies over the map and holds none of the chain's other popups.
const flow::AutoPopupStep toastStep("AchievementToast", [](flow::WorldMapStateManager&) {
    const auto manager = AchievementDataManager::Me();
    // With nothing new to show, the chain moves straight on to its next popup.
    if (manager->CompletedAchievementCount < 1) return flow::AutoPopupResult::Pass;
    // The count is moved, not copied: with 3 milestones reached, toastCount becomes 3 and the
    // counter 0. Milestones reached while the toast plays therefore count towards the next toast.
    manager->toastCount = std::exchange(manager->CompletedAchievementCount, 0);
    // The toast holds the map's taps while it plays, and lets the chain go on when it goes.
    manager->toastHold.Hold();
    Template<>("AchievementToastBanner").Instantiate(manager->Object());
    return flow::AutoPopupResult::OnStage;
});

}  // namespace

REGISTER(AchievementDataManager);

void AchievementDataManager::Awake() {
    SceneSingleton::Awake();
    // A duplicate must not subscribe, or each of these signals would be handled twice.
    if (IsDuplicate()) return;
    // The level's events are counted by now, a frame after the last of them: back on the map,
    // what the level gave is saved.
    SignalManager::Subscribe<flow::WorldMapStateEnteredSignal>(
        this, [this](const flow::WorldMapStateEnteredSignal&) { Save(); });
    // A level's events are counted at once as it ends, and saved in the grant of its result once
    // everything in it has been heard, whoever heard of the end first; a loss offered to be played
    // on too, which stands at the next launch if the game goes away before the player's choice.
    const auto saveWithTheEnd = [this] {
        // Flush has to come before Save: queued events become progress only when the pipeline runs
        // them, and a save made first would miss the last ones of the level.
        const auto settle = [this] {
            Flush();
            Save();
        };
        // The work is handed to BeforeCommit so that it joins the grant being written. When that
        // returns false, nothing will run it later, so it runs here at once.
        if (!persistence::BeforeCommit(settle)) settle();
    };
    SignalManager::Subscribe<level::LevelEndGrantSignal>(this, saveWithTheEnd);
    SignalManager::Subscribe<level::LevelLossOfferedSignal>(this, saveWithTheEnd);
    // A record restored from the cloud may have been saved against other definitions.
    SignalManager::Subscribe<persistence::DidCompleteServerToLocalSync>(
        this, [this] { ReconcileRestored(); });
}

// Works with the definitions already in memory and does not read the files again. The result is
// saved straight away, so the reconciled record replaces the restored one on disk as well.
void AchievementDataManager::ReconcileRestored() {
    if (!isLoaded) return;  // the load to come reconciles it
    try {
        SyncTargetDataWithConfig(achievementRecord->ProgressionJson, definitions);
    } catch (const std::exception& fault) {
        Log::Error(kLogTag, std::string("The restored achievements could not be reconciled: ") +
                                fault.what());
        return;
    }
    Save();
}

bool AchievementDataManager::Load() {
    // Both are cleared before anything is read. If a later step throws, isLoaded is still false
    // and there is no pipeline, so events, claims and saves from here have no effect until a load
    // succeeds.
    isLoaded = false;
    pipeline.reset();
    try {
        definitions.PopoulateFromJson(ConfigFile("AchievementData")->GetObject<AchievementsJson>());
        segments.PopoulateFromJson(ConfigFile("SegmentData")->GetObject<SegmentsJson>());
        // Needs the new definitions in place, so it comes after both files. A throw here also
        // counts as a failed load.
        SyncTargetDataWithConfig(achievementRecord->ProgressionJson, definitions);
    } catch (const std::exception& fault) {
        Log::Error(kLogTag, std::string("The achievements could not be loaded, and their progress "
                                        "is left alone: ") +
                                fault.what());
        return false;
    }
    // The handler's callbacks capture this and lead back into the manager: an event queued in the
    // pipeline ends in ProgressAchievements or ResetAchievements with the ids it matched.
    pipeline = std::make_unique<Pipeline>(
        definitions, BaseAchievementHandler{
                         [this](const auto& ids, int amount) { ProgressAchievements(ids, amount); },
                         [this](const auto& ids) { ResetAchievements(ids); }});
    isLoaded = true;
    return true;
}

const ProgressJson* AchievementDataManager::ProgressOf(int achievementId) const {
    return achievementRecord->Find(achievementId);
}

// Adds the amount to each achievement listed. One that has no entry yet gets a new one from its
// definition and is advanced in the same step, so its first event is not lost. An id with neither
// an entry nor a definition is passed over.
void AchievementDataManager::ProgressAchievements(const std::vector<int>& ids, int amount) {
    if (!isLoaded) return;
    const MilestoneCompleted completed = [this](int achievement, int milestone) {
        OnMilestoneComplete(achievement, milestone);
    };
    const AchievementCompleted achieved = [this](int achievement) {
        OnAchievementComplete(achievement);
    };
    for (const int id : ids) {
        // The record is fetched again for each id, because the callbacks of an earlier id save it
        // and fire signals before the loop goes on.
        AchievementData& data = *achievementRecord;
        if (ProgressJson* entry = data.Find(id)) {
            Progress(*entry, amount, completed, achieved);
        } else if (const AchievementDataObject* definition = definitions.Find(id)) {
            data.ProgressionJson.achivements.push_back(NewProgress(*definition));
            Progress(data.ProgressionJson.achivements.back(), amount, completed, achieved);
        }
    }
}

// Sends existing entries back through MilestoneReset. An achievement without an entry just gets a
// fresh one, which has no progress to take back.
void AchievementDataManager::ResetAchievements(const std::vector<int>& ids) {
    if (!isLoaded) return;
    for (const int id : ids) {
        AchievementData& data = *achievementRecord;
        if (ProgressJson* entry = data.Find(id)) {
            MilestoneReset(*entry);
        } else if (const AchievementDataObject* definition = definitions.Find(id)) {
            data.ProgressionJson.achivements.push_back(NewProgress(*definition));
        }
    }
}

void AchievementDataManager::OnAchievementComplete(int achievementId) {
    Log::Info(kLogTag, Format("Achievement {0} is complete", achievementId));
    // The segments are marked before the signal goes out, so that a listener asking for
    // GetUpdatedSegments already finds those holding this achievement.
    segments.UpdateSegmentProgress(achievementId);
    Fire(AchievementCompleteSignal{achievementId});
}

namespace {

/// What a paid claim of an achievement tells: the milestone reported is the one whose reward was
/// paid.
void TellClaimed(int achievementId, int milestoneId, const std::string& rewardId) {
    const auto here = analytics::Whereabouts::Current();
    // A reward id can stand for several rewards, and each is told on its own. One without a
    // currency type skips the currency event but is still tracked as achievement_claimed.
    for (const economy::Reward& reward : economy::RewardsOf(rewardId)) {
        if (const auto currency = economy::CurrencyTypeOf(reward.type)) {
            Fire(analytics::CustomCurrencyAnalyticsValues{
                *currency,
                {"achievement_reward"},
                {static_cast<double>(reward.Quantity), static_cast<double>(achievementId),
                 static_cast<double>(here.RestaurantId()), static_cast<double>(here.level),
                 static_cast<double>(milestoneId)}});
        }
        analytics::ZAVEventsManager::TrackEvent(
            "achievement_claimed",
            {{"achievement_id", achievementId},
             {"currency_id", EnumName(reward.type)},
             {"currency_amount", reward.Quantity},
             {"gem_wallet",
              static_cast<int>(economy::Balance(persistence::CurrencyTypes::PremiumCurrency))}});
    }
}

/// What a segment's reward brought, told as a milestone's is.
void TellSegmentClaimed(int segmentId, const std::string& rewardId) {
    const auto here = analytics::Whereabouts::Current();
    for (const economy::Reward& reward : economy::RewardsOf(rewardId)) {
        if (const auto currency = economy::CurrencyTypeOf(reward.type)) {
            // The second label tells this apart from an achievement's claim. There are four
            // numbers here, not five, as a segment has no milestone to name, and no
            // achievement_claimed event follows.
            Fire(analytics::CustomCurrencyAnalyticsValues{
                *currency,
                {"achievement_reward", "segment"},
                {static_cast<double>(reward.Quantity), static_cast<double>(segmentId),
                 static_cast<double>(here.RestaurantId()), static_cast<double>(here.level)}});
        }
    }
}

}  // namespace

void AchievementDataManager::OnMilestoneComplete(int achievementId, int milestoneId) {
    // Counts milestones, not finished achievements: one achievement that reaches two milestones
    // adds 2. The count lives in memory and is not part of the saved record.
    ++CompletedAchievementCount;
    // The clans' quests count the milestone, and analytics hears of it, with it on disk, so that a
    // kill counts it once; the map's button shows it once the level's end around it is written.
    economy::Run({.name = "achievement_milestone",
                  .Execute =
                      [this] {
                          Fire<clans::CompleteAchievementSignal>();
                          Save();
                      },
                  .Tell =
                      [achievementId] {
                          analytics::ZAVEventsManager::TrackEvent(
                              "achievement_completed", {{"achievement_id", achievementId}});
                      },
                  .Report =
                      [achievementId, milestoneId] {
                          // The ids are captured by value because, inside a level's end, this can
                          // run after OnMilestoneComplete has returned.
                          Log::Info(kLogTag, Format("Achievement {0} reached milestone {1}",
                                                    achievementId, milestoneId));
                          Fire<UpdateAchievementMainMenuCTA>();
                      }});
}

// Pays one milestone per call, so an achievement with two pending rewards takes two claims. The
// payment and its mark share one run, which keeps a reward from being saved without being marked
// as collected.
bool AchievementDataManager::Claim(int achievementId) {
    ProgressJson* entry = achievementRecord->Find(achievementId);
    const AchievementDataObject* definition = definitions.Find(achievementId);
    if (!isLoaded || !entry || !definition || !entry->IsRewardsPending()) return false;
    // The milestone and its reward are settled before paying, since RewardCollected changes what
    // is pending and the analytics must still name the one that was paid. GetRewardAtMilestone
    // throws if the definition has no such milestone.
    const int milestoneId = PendingRewardMilestone(*entry);
    const std::string rewardId = definition->GetRewardAtMilestone(milestoneId);
    bool isPaid = false;
    economy::Run({.name = "achievement",
                  .Execute =
                      [&] {
                          // The callback is the only sign that the reward was paid. It has to come
                          // while Fire is still running, because isPaid is read on the next
                          // statement.
                          Fire(economy::TriggerRewardSignal{
                              rewardId, {this, [&](const economy::Reward&) { isPaid = true; }}});
                          if (isPaid) {
                              // The entry is looked up again, as listeners to the reward may have
                              // added entries to the list, and the pointer taken at the start
                              // could then be stale.
                              RewardCollected(*achievementRecord->Find(achievementId));
                              achievementRecord.Save();
                          }
                      },
                  .Tell =
                      [&] {
                          if (isPaid) TellClaimed(achievementId, milestoneId, rewardId);
                      }});
    // Nothing was marked in this case, so the reward stays pending and the player can claim it
    // again.
    if (!isPaid) {
        Log::Warning(kLogTag, Format("Reward FAILED for achievement-{0} reward-{1}", achievementId,
                                     rewardId));
        return false;
    }
    Fire<UpdateAchievementMainMenuCTA>();
    return true;
}

bool AchievementDataManager::ClaimSegment(int segmentId) {
    const SegmentDataObject* segment = segments.Find(segmentId);
    // This covers a reward already collected as well as a segment with achievements still open, so
    // a repeated call ends here without paying.
    if (!isLoaded || !segment || !IsSegmentClaimable(*segment)) return false;
    bool isPaid = false;
    economy::Run(
        {.name = "achievement_segment",
         .Execute =
             [&] {
                 Fire(economy::TriggerRewardSignal{
                     segment->RewardId, {this, [&](const economy::Reward&) { isPaid = true; }}});
                 if (isPaid) {
                     // The entry is added only after payment and saved in the same run. It is what
                     // makes the segment count as rewarded from now on.
                     achievementRecord->Segments.push_back({.ID = segmentId, .Rewarded = true});
                     achievementRecord.Save();
                 }
             },
         .Tell =
             [&] {
                 if (isPaid) TellSegmentClaimed(segmentId, segment->RewardId);
             }});
    if (!isPaid) {
        Log::Warning(kLogTag, Format("Reward FAILED for segment-{0} reward-{1}", segmentId,
                                     segment->RewardId));
        return false;
    }
    Fire<UpdateAchievementMainMenuCTA>();
    return true;
}

// An achievement that was never progressed has no entry and counts as not complete.
bool AchievementDataManager::GetCompletionStatus(int achievementId) const {
    const ProgressJson* entry = ProgressOf(achievementId);
    return entry && entry->IsComplete();
}

// Counts over the set of ids, not the list from the file, so an achievement listed twice counts
// once: the list 4, 4, 7 can reach 2 at most, which is also the size IsSegmentClaimable compares
// with.
int AchievementDataManager::GetProgressOfSegment(const SegmentDataObject& segment) const {
    return static_cast<int>(std::ranges::count_if(segment.AchievementIdsHash,
                                                  [&](int id) { return GetCompletionStatus(id); }));
}

// Needs the whole set: with 5 achievements in the segment and 4 complete, 4 is not 5 and the
// answer is false. Rewards of single milestones still waiting to be claimed do not matter here.
bool AchievementDataManager::IsSegmentClaimable(const SegmentDataObject& segment) const {
    return !IsSegmentRewarded(segment.id) &&
           GetProgressOfSegment(segment) == static_cast<int>(segment.AchievementIdsHash.size());
}

bool AchievementDataManager::HasPendingRewards(const SegmentDataObject& segment) const {
    return std::ranges::any_of(segment.AchievementIdsHash, [&](int id) {
        const ProgressJson* entry = ProgressOf(id);
        // An entry can outlive its definition. Without the first test it would show a pending
        // reward that Claim then refuses, as Claim needs the definition too.
        return definitions.Find(id) && entry && entry->IsRewardsPending();
    });
}

// Goes through the record instead of the segments, so it also sees achievements that belong to no
// segment.
bool AchievementDataManager::HasAnyPendingReward() const {
    return std::ranges::any_of(achievementRecord->ProgressionJson.achivements, [&](const auto& it) {
        return definitions.Find(it.achievementID) && it.IsRewardsPending();
    });
}

// Segments know their world and position but not the restaurant id, so each id is first turned
// into a place. From 3 to 5 the ids 3, 4 and 5 are tried, and the first pending reward ends the
// search. A range given backwards holds nothing.
bool AchievementDataManager::HasPendingRewardsInRange(unsigned fromId, unsigned toId) const {
    if (toId < fromId) return false;
    for (unsigned id = fromId; id <= toId; ++id) {
        const worldmap::Place place = worldmap::Place::WithId(id);
        // World 0 means that the id leads to no restaurant, so there is no segment to look for.
        if (place.world == 0) continue;
        for (const SegmentDataObject& segment : segments.Segments()) {
            if (segment.WorldId == place.world && segment.RestaurantId == place.position &&
                HasPendingRewards(segment)) {
                return true;
            }
        }
    }
    return false;
}

void AchievementDataManager::Save() const {
    // Never over a record that could not be read against its definitions.
    if (!isLoaded) return;
    Log::Info(kLogTag, "[Achievements] Saving and updating Achievement ");
    achievementRecord.Save();
}

}  // namespace corvane::achievements
