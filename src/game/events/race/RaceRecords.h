#pragma once

// The player's race: the event under way, its rounds, and the five participants of each round
// with the bookkeeping of how the rivals have scored. Kept on the device and in the cloud.

#include "game/events/race/RaceConfig.h"
#include "game/persistence/Record.h"

namespace corvane::race {

ENUM(RaceEventRoundStatus, NotStarted, Started, Completed, Failed);

/// One of a rival's daily intervals.
struct RaceEventBotScoreIntervalData {
    int intervalId = 0;
    /// Of the interval's score, what is still to be handed out.
    std::uint32_t scoreToDistribute = 0;
    std::uint32_t totalScoreToDistribute = 0;
    /// Epoch seconds up to which it has been handed out.
    std::int64_t lastScoreUpdatedTime = 0;
    FIELDS(intervalId, scoreToDistribute, totalScoreToDistribute, lastScoreUpdatedTime)
};

struct RaceEventBotScoreProgress {
    /// How much of the player's fuel this rival has answered; it only grows.
    std::uint32_t totalScoresDistributed = 0;
    std::vector<RaceEventBotScoreIntervalData> raceEventBotScoreIntervalData;
    FIELDS(totalScoresDistributed, raceEventBotScoreIntervalData)

    /// The entry of this interval, made with nothing in it if there is none.
    RaceEventBotScoreIntervalData& GetIntervalData(int idx);
};

struct RaceEventParticipantData {
    std::string userName;
    /// Never above the round's required fuel.
    std::uint32_t score = 0;
    /// What the track showed last.
    std::uint32_t prevScore = 0;
    /// Places from 0, the first.
    int curPosition = 0;
    int prevPosition = 0;
    std::uint32_t truckId = 0;
    /// 0 for the player; the rivals' are their places in the list.
    std::uint32_t uniqueId = 0;
    /// Epoch seconds of the last change of score, which breaks ties.
    std::int64_t lastUpdatedScore = 0;
    RaceEventBotScoreProgress raceEventBotScoreProgress;
    FIELDS(userName, score, prevScore, curPosition, prevPosition, truckId, uniqueId,
           lastUpdatedScore, raceEventBotScoreProgress)
};

struct RaceEventRoundProgress {
    /// The round's index, from 0.
    int roundId = 0;
    bool isIntroShown = false;
    bool isRewardClaimed = false;
    RaceEventRoundStatus roundStatus = RaceEventRoundStatus::NotStarted;
    /// The rivals still owe their opening score.
    bool forceUpdatePassiveBotScore = false;
    std::vector<RaceEventParticipantData> participantData;
    FIELDS(roundId, isIntroShown, isRewardClaimed, roundStatus, forceUpdatePassiveBotScore,
           participantData)

    /// The player's entry, or null.
    RaceEventParticipantData* Player();
    const RaceEventParticipantData* Player() const;
    /// Adds to the player's fuel, up to `maxFuel`.
    void AddFuelForPlayer(std::uint32_t fuelCount, std::uint32_t maxFuel, std::int64_t now);
};

/// Who takes part in new rounds: the pictures and names to draw from.
struct RaceCast {
    std::uint32_t vehicleCount = 0;
    std::vector<std::string> botNames;
};

struct RaceEventProgressData : persistence::SyncableData {
    /// The icon's opening has been played.
    bool unlockComplete = false;
    /// Counts the races started on this device.
    int eventID = 0;
    std::int64_t eventStartTime = 0;
    std::int64_t roundStartTime = 0;
    std::int64_t eventEndTime = 0;
    int currentRoundIndex = 0;
    bool isFTUEShown = false;
    bool isFTUEComplete = false;
    std::uint32_t playerVehicleId = 0;
    bool isEndPopUpShown = false;
    bool isIntroPopUpShown = false;
    /// The final round was won and rewarded: no more rounds until the next race.
    bool isEventEndedEarly = false;
    /// The first race is over; from then on races follow the days of the week.
    bool isEarlyEventPassed = false;
    bool shouldForceShowNextRoundPopUp = false;
    std::vector<RaceEventRoundProgress> raceEventRoundProgress;
    DayWiseRaceEventData currentEventData;
    FIELDS_WITH_BASE(SyncableData, unlockComplete, eventID, eventStartTime, roundStartTime,
                     eventEndTime, currentRoundIndex, isFTUEShown, isFTUEComplete, playerVehicleId,
                     isEndPopUpShown, isIntroPopUpShown, isEventEndedEarly, isEarlyEventPassed,
                     shouldForceShowNextRoundPopUp, raceEventRoundProgress, currentEventData)

    /// A new race from now, for so many minutes: round 0 with five new participants.
    void ConfigureNewEvent(const DayWiseRaceEventData& race, std::int64_t now,
                           const RaceCast& cast);
    /// Back to round 0 with new rivals; the race's times and the player's flags stay.
    void ResetEventData(std::int64_t now, const RaceCast& cast);
    /// Appends a new round for `currentRoundIndex`; false when there are too few vehicles or
    /// names for five distinct participants.
    bool AddNewProgressInfoToRound(const RaceCast& cast);
    RaceEventRoundProgress* GetCurrentRoundProgressData();
};

/// Five participants for a new round, the player first; empty (and logged) when the cast is too
/// small for five distinct ones. The draw is the same for the same seed.
std::vector<RaceEventParticipantData> GetNewParticipantsData(std::uint32_t playerVehicleId,
                                                             const RaceCast& cast,
                                                             std::uint64_t seed);

inline constexpr char kProgressDataKey[] = "RaceEvent";
extern const persistence::SyncedRecord<RaceEventProgressData> raceRecord;

}  // namespace corvane::race
