#pragma once

// How the four rivals gain fuel: at once in answer to the player's while the round was started
// in this run of the game, else through their daily intervals, with an opening score when the
// player is slow to start. Their draws come from a stream seeded by the race's own state, so the
// same race on the same clock scores the same.

#include "game/events/race/RaceRecords.h"

namespace corvane::race {

class RaceEventBotScoreHandler {
public:
    struct Context {
        RaceEventProgressData& data;
        const RaceEventBotScoreData& botScores;
        const RaceEventRemoteConfig& config;
        const RaceEventRoundData* round;
        std::int64_t now;
        bool isLiveSession;
    };

    explicit RaceEventBotScoreHandler(Context context) : context(context) {}

    /// Everything that the clock owes the rivals.
    void UpdateBotScores();
    /// Each unfinished rival answers the player's fuel that it has not answered yet.
    void UpdateActiveScoreIntervalZero();
    void UpdatePassiveScoreIntervalZero();
    void CheckAndDistributeBotScore();
    void CheckAndSetBotScore();
    void CheckAnUpdateScoresForInactiveDays();

    std::uint32_t GetActiveScore(const RaceEventBotScoreParticipantData& botInfo,
                                 std::uint32_t remainingScore);
    std::uint32_t GetPassiveScore(const RaceEventBotScoreParticipantData& botInfo);
    std::uint32_t CalculateScoreToUpdate(const RaceEventBotScoreParticipantData& botInfo,
                                         std::uint32_t remainingScore);

private:
    /// The round, its rivals' rows and the player's fuel; null when it cannot score.
    RaceEventRoundProgress* Round();
    const RaceEventBotScoreParticipantData* BotInfo(const RaceEventParticipantData& bot) const;
    std::uint32_t PlayerScore();
    void AddScore(RaceEventParticipantData& bot, std::uint32_t score) const;
    int Draw(int min, int max);

    Context context;
    std::uint64_t draws = 0;
};

}  // namespace corvane::race
