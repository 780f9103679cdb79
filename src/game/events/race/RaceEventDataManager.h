#pragma once

// The race's rules over its record: which race applies today, whether it runs, the current
// round and what it takes, the standings, and when a round is won or lost. Every change is saved.

#include "game/core/ui/SoundSignals.h"
#include "game/events/race/RaceAnalytics.h"
#include "game/events/race/RaceRecords.h"
#include "game/events/race/public/RaceSignals.h"

namespace corvane::race {

class RaceEventBotScoreHandler;

class RaceEventDataManager : public Singleton<RaceEventDataManager> {
public:
    RaceEventDataManager();
    ~RaceEventDataManager();

    static RaceEventProgressData& Data() { return *raceRecord; }
    static void Save() { raceRecord.Save(); }
    /// The race's clock.
    static engine::DateTime GetServerTime();
    static std::int64_t Now() { return GetServerTime().UnixSeconds(); }
    static const RaceEventRemoteConfig& Config();
    /// Who new rounds draw from.
    static RaceCast Cast();

    bool UnlockComplete() const { return Data().unlockComplete; }
    void OnUnlockCompleted();
    /// Now lies within the race's start and end.
    bool IsEventActive() const;
    /// The current round has been started.
    bool CanShowEvent() const;
    /// The race runs for scoring: a started round, rivals that know how to score, and no end.
    bool IsRaceEventActive() const;

    /// The race that applies: while one runs, that of its start's day; the first race until it
    /// is over. Null when no race applies.
    const DayWiseRaceEventData* GetCurrentEventData();
    DayWiseRaceEventData GetFirstRaceEventData() const;
    /// Starts today's race when none runs; only online.
    void CreateNewEvent();
    bool HasEventEnded();
    /// The end of the race has been shown: from now on races follow the days of the week.
    void UpdateEventEnded();
    /// When the next race can start; the current race's end when no day has one.
    engine::DateTime GetNextEventStartDay() const;

    /// The current round's configuration, or null.
    const RaceEventRoundData* GetCurrentRoundConfigData();
    /// The rounds of the race that applies.
    int GetMaxRounds();
    bool IsFinalRound();
    /// The name of a round counted from 1; an empty name gives the first round's.
    std::string GetRoundNameForIndex(int roundNumber) const;
    RaceEventRoundProgress* CurrentRoundProgress() { return Data().GetCurrentRoundProgressData(); }

    void StartNextRound();
    /// After a won round's reward: the next round, or the end of the race after the final one.
    void SetUpNextRound();
    /// A lost round: the race starts again at round 1 with new rivals.
    void ResetEventData();
    void SetRewardClaimedForCurrentRound();

    void CalculatePosition();
    int GetPlayerPosition();
    bool HasUserCompletedRound();
    bool IsFirstThreePosCompleted();
    bool IsLooseConditionMet();
    void UpdateRoundStatus();
    /// The reward of the player's place in the current round; empty past the list.
    std::string RewardForPlayerPosition();

    /// On the map: the rivals score, the standings and the round's outcome follow.
    void UpdateEventData();
    /// A won level's fuel.
    void UpdatePlayerScores(std::uint32_t fuelCount);
    /// Below the race's unlock point the stored race is reset.
    void CheckAndResetData();

    static void PlayRaceBGMusic();
    void PlayWorldBGM() const;

    RaceAnalyticsManager RaceAnalytics;
    /// A race or round was started in this run: the rivals answer the player's fuel at once.
    bool isEventUnlockedInCurrentSession = false;
    /// The map shows the race's icon.
    bool isIconInstantiated = false;
    /// The pre-level screen was last opened online, so the level's fuel counts.
    bool hasInternetInSession = false;
    /// The map opens the race's main screen on its next pass.
    bool CanShowRaceMainScreen = false;
    /// Fuel that the map's icon has not yet shown in its toast.
    std::uint32_t fuelForToast = 0;

private:
    void OnRoundEnded(const RoundEndedSignal&) { SetUpNextRound(); }
    void OnUpdateEventData(const RaceUpdateEventData&) { UpdateEventData(); }
    void OnCalculatePosition(const CalculatePlayerPositionSignal&) { CalculatePosition(); }
    void OnWorldMusic(const ui::ChangeWorldBGMSignal& signal) {
        currentWorldID = signal.requestedWorldId;
    }
    /// Places ordered by fuel, then by who got there first.
    std::vector<const RaceEventParticipantData*> Standings();

    std::unique_ptr<RaceEventBotScoreHandler> botScoreHandler;
    std::uint32_t currentWorldID = 1;
};

}  // namespace corvane::race
