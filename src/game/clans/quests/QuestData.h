#pragma once

// The clan quests' catalogue, and the player's record of the quests drawn for them.

#include <optional>
#include <string>
#include <vector>

#include "game/clans/public/ClanData.h"
#include "game/core/Core.h"
#include "game/persistence/Record.h"
#include "game/persistence/store/SyncableData.h"

namespace corvane::clans::quests {

ENUM(QuestActionType, None, ActionPhase, Features, Spend);
/// Finite quests are offered at most once; the others may come back.
ENUM(RepetitionType, None, Infinite, Finite);
/// Where a quest counts: anywhere, in one past restaurant, or in the latest one.
ENUM(QuestRestaurantType, Any, SpecificPast, Latest);

struct QuestTargetData {
    int difficulty = 0;
    int target = 0;
    /// A reward or group of the catalogue: its coins and its trophies.
    std::string rewardId;
    FIELDS(difficulty, target, rewardId)
};

struct Quest {
    const QuestTargetData* GetTargetDataInfo(int difficulty) const;  ///< logs when missing
    int GetTargetForDifficulty(int difficulty) const;

    int id = 0;
    QuestActionType actionType = QuestActionType::None;
    RepetitionType type = RepetitionType::None;
    QuestRestaurantType restaurantType = QuestRestaurantType::Any;
    /// Where its Go button leads; "w#r#" stands for the restaurant it counts in.
    std::string deeplink;
    std::string questListenerId;
    /// "{0}" is the target, "{1}" the restaurant's name.
    std::string descriptionKey;
    bool isActive = false;
    std::string iconName;
    std::vector<QuestTargetData> targetData;
    FIELDS(id, actionType, type, restaurantType, deeplink, questListenerId, descriptionKey,
           isActive, iconName, targetData)
};

struct QuestDifficultyProbability {
    int difficulty = 0;
    float probability = 0;  ///< a percentage
    FIELDS(difficulty, probability)
};

struct QuestProbabilityData {
    int leagueNumber = 0;
    float actionPhaseProbability = 0;
    float spendProbability = 0;
    float featuresProbability = 0;
    std::vector<QuestDifficultyProbability> questDifficultyData;
    FIELDS(leagueNumber, actionPhaseProbability, spendProbability, featuresProbability,
           questDifficultyData)
};

/// The catalogue, as its configuration module publishes it.
struct QuestDetailsJson {
    static QuestDetailsJson Load();

    const Quest* GetQuestConfigData(int questId) const;
    /// Silent when the quest or the difficulty is missing.
    const QuestTargetData* GetQuestTargetData(int questId, int difficulty) const;

    std::vector<Quest> quests;
    std::vector<QuestProbabilityData> questProbabilities;
    FIELDS(quests, questProbabilities)
};

/// One quest of the player's.
struct QuestProgress {
    int questId = 0;
    int difficulty = 0;
    std::string deeplink;
    /// -1, -1: anywhere; 0, 0: the latest restaurant; otherwise that one.
    int worldId = -1;
    int restaurantId = -1;
    int progress = 0;
    bool rewarded = false;
    /// A finite quest whose day is over.
    bool inactive = false;
    /// When it was drawn, in seconds; 0 for one drawn by an earlier version.
    std::int64_t drawnAt = 0;
    FIELDS(questId, difficulty, progress, worldId, restaurantId, rewarded, deeplink, inactive,
           drawnAt)

    /// What claiming it is for, with its round: the services count its trophies once, whichever
    /// of the player's devices claims it. Empty for one that does not say when it was drawn.
    std::string ClaimName() const;
};

struct QuestProgressData : persistence::SyncableData {
    std::vector<QuestProgress> infiniteQuestProgress;
    /// Every finite quest ever offered.
    std::vector<QuestProgress> finiteQuestProgress;
    /// In claim order; keeps them out of the draw until the list is cleared.
    std::vector<int> completedQuestIds;
    int numberOfQuestsCompleted = 0;
    int totalQuestsCompletedInCurrentClan = 0;
    /// Local wall-clock time of the last quest made, as if it were UTC; 0 for never.
    std::int64_t questGeneratedTimestamp = 0;
    /// The league's trophy booster.
    clans::BoosterData BoosterData;
    FIELDS_WITH_BASE(SyncableData, infiniteQuestProgress, finiteQuestProgress, completedQuestIds,
                     numberOfQuestsCompleted, totalQuestsCompletedInCurrentClan,
                     questGeneratedTimestamp, BoosterData)
};

inline const persistence::SyncedRecord<QuestProgressData> questsRecord{"ClanQuests",
                                                                       {.shouldEncrypt = false}};

/// Every change to the player's quests, each saved at once.
class QuestsPlayfabData : public Singleton<QuestsPlayfabData> {
public:
    static QuestProgressData& Data() { return *questsRecord; }
    static void Save() { questsRecord.Save(); }

    static std::vector<QuestProgress>& InfiniteQuestProgress() {
        return Data().infiniteQuestProgress;
    }
    static std::vector<QuestProgress>& FiniteQuestProgress() { return Data().finiteQuestProgress; }
    static int CompletedQuestIdCount() { return int(Data().completedQuestIds.size()); }
    static int NumberOfQuestsCompleted() { return Data().numberOfQuestsCompleted; }
    static int TotalQuestsCompletedInCurrentClan() {
        return Data().totalQuestsCompletedInCurrentClan;
    }
    /// The day of the month of the last quest made; 0 for never.
    static int QuestGeneratedDate();

    /// The entry of the quest, current or finite; null without one.
    static QuestProgress* GetQuestProgressData(int questId);
    static bool IsQuestCompleted(int questId);

    /// Nothing if the quest has an entry already.
    static void CreateProgressDataObject(const Quest& quest, int difficulty, int worldId,
                                         int restaurantId, const std::string& deeplink);
    static void UpdateQuestGeneratedTime();
    static void UpdateProgressForQuest(int questId, int progressToAdd);
    static void ResetProgressForQuest(int questId);
    static void RewardGivenForQuest(int questId);
    /// A skipped quest reaches its target and may be claimed.
    static void QuestDiscarded(int questId, int target);
    /// The day is over: current quests go, finite ones stay as inactive.
    static void ClearQuestProgressList();
    static void RemoveInfiniteQuests(const std::vector<int>& questIds);
    static void ClearCompletedQuestList();
    static void IncrementQuestCompletedCount();
    static void ResetQuestCompletedInCurrentClan();

    /// Who the quests screen last reported a first claim for; for this run only.
    std::string ClanIdAgainstLastQuest;
};

}  // namespace corvane::clans::quests
