#pragma once

// Which clan quests the player has today, and everything the screens ask of them.

#include <map>
#include <memory>
#include <optional>

#include "game/clans/public/IClanSystem.h"
#include "game/clans/public/QuestEligibility.h"
#include "game/clans/quests/QuestListeners.h"

namespace corvane::clans::quests {

/// The source that the claims of the quests' rewards carry: analytics hears of each grant of them,
/// claimed on the tab or paid as the day ends, as one claim.
inline constexpr char kQuestRewardSource[] = "clan";

/// Adds what a quest's reward holds to the clan's counts of what its quests won; in the step that
/// pays it.
void CountWonInClan(const std::string& rewardId);

/// Which features may take which quests now, by the quest's link.
struct FeatureQuestEligibleConditionData {
    std::string eligibilityChecker;
    std::string deeplink;
    FIELDS(eligibilityChecker, deeplink)
};

class FeatureQuestEligibilityCheckerDataSO : public Asset {
    ASSET(FeatureQuestEligibilityCheckerDataSO, Asset, featureQuestEligibleConditionData)

public:
    /// The first condition of this link decides; without one, every quest is eligible.
    bool IsFeatureEligible(const std::string& deeplinkId, int questId, int difficulty);

    std::vector<FeatureQuestEligibleConditionData> featureQuestEligibleConditionData;

private:
    std::map<std::size_t, std::unique_ptr<IFeatureQuestEligibleChecker>> checkers;
};

/// Draws the quests of the day, resets them when the day changes, and keeps their listeners.
class QuestManager : public Singleton<QuestManager> {
public:
    QuestManager();

    /// Starts the quests once a run, after clans have opened.
    void TryStart();
    bool IsStarted() const { return started; }
    static bool ClansUnlocked();

    /// Refills the free slots first.
    std::vector<int> GetActiveQuestIds();
    /// 1 for a quest that is not active.
    int GetDifficultyForActiveQuestIds(int questId);
    /// Replaces the set: a new day, or every quest claimed.
    void OnAllQuestCompleted();
    const QuestDetailsJson* GetQuestConfigData() const { return started ? &catalogue : nullptr; }
    int ListenerCount() const { return events.ListenerCount(); }

    /// The slots that the clan settings give.
    static int NumberOfQuestSlots();

    // The draw, open to tests.
    /// The difficulty that the league's odds give a roll from 1 to 99; 1 without odds.
    static int GetDifficultyBasedOnLeague(const QuestDetailsJson& catalogue, int leagueId,
                                          int roll);
    std::vector<int> GetRandomQuests();

private:
    void CheckAndResetQuests();
    void InitialiseEventManager();
    void RemoveProgressIfAllQuestsComplete();
    std::vector<QuestProgress*> ActiveEntries();
    void CreateQuestProgressData();
    std::pair<int, int> GetWorldAndRestaurantId(const Quest& quest);
    bool CanSelectQuest(const Quest& quest, int difficulty);
    int RandomNumber(int start, int end);

    bool started = false;
    QuestDetailsJson catalogue;
    QuestEventManager events;
    std::optional<RandomStream> random;
    std::map<int, int> drawnDifficulty;  ///< of the quests being drawn, by id
};

/// Gains of the quests that the kitchen moves, as the strip after a won level shows them.
struct QuestProgressedData {
    int questId = 0;
    std::string iconId;
    int currentProgress = 0;
    int totalProgress = 0;
    int max = 0;
    std::string description;
};

class QuestProgressMonitor : public Singleton<QuestProgressMonitor> {
public:
    void Track(const Quest& quest, int difficulty, int progress);
    void Reset() { progressedQuests.clear(); }
    const std::vector<QuestProgressedData>& ProgressedQuests() const { return progressedQuests; }

private:
    std::vector<QuestProgressedData> progressedQuests;
};

/// What the screens show of an active quest, and the changes that they may ask for.
class QuestDataResolver : public Singleton<QuestDataResolver>,
                          public IQuestNotificationCountResolver {
public:
    std::vector<int> GetActiveQuestIds();
    int GetActiveQuestCount() const { return QuestManager::NumberOfQuestSlots(); }
    int GetDifficultyForActiveQuest(int questId);
    int GetProgressForQuestId(int questId) const;
    int GetTargetForQuestId(int questId, int difficulty) const;
    bool IsClaimed(int questId) const;
    std::string GetIconNameForQuestId(int questId) const;
    std::string GetRewardIdForQuestId(int questId, int difficulty) const;
    int GetCoinRewardForQuestId(int questId, int difficulty) const;
    int GetTrophiesRewardForQuestId(int questId, int difficulty) const;
    void SetRewardClaimedForQuestId(int questId);
    void DiscardQuest(int questId, int difficulty);
    std::string GetDescriptionForQuestId(int questId) const;
    std::string GetDeeplinkForQuestId(int questId) const;
    unsigned NotificationCount() const override;
    void FetchNewQuests() { QuestManager::Me().OnAllQuestCompleted(); }
};

/// Whether the quests count now: with no league in the game yet, they always do.
bool IsQuestPeriodRunning();

}  // namespace corvane::clans::quests
