#pragma once

// What shapes a race but is not the player's: the remote switches and schedule, the rounds with
// their fuel and rewards, the vehicles, the rivals' names and how the rivals score.

#include "engine/support/DateTime.h"
#include "game/core/Core.h"
#include "game/core/localization/Localize.h"
#include "game/persistence/records/UnlockCondition.h"
#include "game/persistence/remote/FirebaseAsset.h"

namespace corvane::race {

/// The player and four rivals.
inline constexpr int kNumberOfParticipants = 5;
inline constexpr char kPlayerName[] = "You";

/// The fuel that a won level earns at one attempt.
struct RaceFuelData {
    std::uint32_t attemptNumber = 0;
    std::uint32_t fuel = 0;
    FIELDS(attemptNumber, fuel)
};

/// One round: what it takes to finish it, and the reward of each of the first three places.
struct RaceEventRoundData {
    /// Counted from 1.
    int roundId = 0;
    std::vector<std::string> roundReward;
    std::uint32_t requiredFuel = 0;
    FIELDS(roundId, roundReward, requiredFuel)
};

/// One race: how long it lasts and its rounds, in order. `eventActiveDay` (Sunday 0 to Saturday
/// 6) says on which day of the week a regular race starts.
struct DayWiseRaceEventData {
    int eventDurationInMinutes = 0;
    std::vector<RaceEventRoundData> raceEventRounds;
    int eventActiveDay = 0;
    FIELDS(eventDurationInMinutes, raceEventRounds, eventActiveDay)

    bool IsEmpty() const { return raceEventRounds.empty(); }
};

class RaceEventRemoteConfig : public persistence::FirebaseAsset {
    ASSET(RaceEventRemoteConfig, FirebaseAsset, featureEnabled, iconUnlockCondition,
          eventUnlockCondition, raceFuelForLevelWin, raceFuelForInfiniteLevel, raceEventData,
          firstRaceEventData, botIntervalZeroWaitTime, botScoreUpdateIntervalInMins,
          eventRoundNames)

public:
    static Ref<RaceEventRemoteConfig> Get();

    /// The fuel of the entry for this attempt, else of the last entry; 0 with none.
    std::uint32_t GetRaceFuelForAttempt(std::uint32_t attempt) const;
    /// The regular race that starts on this day of the week, or null.
    const DayWiseRaceEventData* GetRaceEventDataForDay(int dayOfWeek) const;
    /// The round of this id in the race; 0 stands for 1. Null when the race has none.
    static const RaceEventRoundData* GetRaceEventDataForRound(int roundId,
                                                              const DayWiseRaceEventData& race);
    /// The translated name of a round counted from 1; past the list, the last one's.
    std::string GetRoundName(int roundNumber) const;

    void Check(ContentReport& report) override;

    /// Without it the race shows nowhere.
    bool featureEnabled = false;
    /// From here the map shows the race's icon, locked until `eventUnlockCondition`.
    persistence::UnlockCondition iconUnlockCondition;
    /// From here races start; its level is the one that the locked icon names.
    persistence::UnlockCondition eventUnlockCondition;
    std::vector<RaceFuelData> raceFuelForLevelWin;
    /// Past a restaurant's story, whatever the attempt.
    std::uint32_t raceFuelForInfiniteLevel = 0;
    /// The regular races, one for each day of the week that has one.
    std::vector<DayWiseRaceEventData> raceEventData;
    /// The player's first race, on whatever day the player first qualifies.
    DayWiseRaceEventData firstRaceEventData;
    /// Minutes after a round starts before the rivals' opening score.
    int botIntervalZeroWaitTime = 2;
    /// Minutes between two handouts of a rival's interval score.
    int botScoreUpdateIntervalInMins = 2;
    std::vector<core::LocalizedString> eventRoundNames;
};

/// The vehicles that the participants drive, as sprite names.
class RaceVehicleIconSO : public Asset {
    ASSET(RaceVehicleIconSO, Asset, vehicleSprites)

public:
    /// Empty past the end.
    std::string GetSprite(std::uint32_t index) const;

    void Check(ContentReport& report) override;

    std::vector<std::string> vehicleSprites;
};

/// The names that rivals go by.
class RaceEventBotNamesSO : public Asset {
    ASSET(RaceEventBotNamesSO, Asset, botNames)

public:
    void Check(ContentReport& report) override;

    std::vector<std::string> botNames;
};

/// A time of day on the race's clock.
struct EventDurationData {
    int hour = 0;
    int mins = 0;
    FIELDS(hour, mins)

    /// That time on the day of `now`.
    engine::DateTime On(engine::DateTime now) const;
};

/// Part of a day in which a rival's score is handed out.
struct RaceEventBotScoreInterval {
    EventDurationData startTime;
    EventDurationData endTime;
    FIELDS(startTime, endTime)
};

/// How one rival scores: active scores answer the player's fuel in percent of it, passive ones
/// are fuel of their own. Ranges run from the minimum up to, not including, the maximum.
struct RaceEventBotScoreParticipantData {
    std::vector<RaceEventBotScoreInterval> raceEventBotScoreIntervals;
    int maxActiveScoreVal = 0;
    int minActiveScoreVal = 0;
    int maxPassiveScoreVal = 0;
    int minPassiveScoreVal = 0;
    FIELDS(raceEventBotScoreIntervals, maxActiveScoreVal, minActiveScoreVal, maxPassiveScoreVal,
           minPassiveScoreVal)
};

/// The rivals of a round: entry k is the one with id k + 1.
struct RaceEventBotScoreRoundData {
    std::vector<RaceEventBotScoreParticipantData> participantData;
    FIELDS(participantData)
};

struct RaceEventBotScoreData {
    /// One per round index; the first also serves rounds past the list.
    std::vector<RaceEventBotScoreRoundData> eventBotScores;
    FIELDS(eventBotScores)

    const RaceEventBotScoreRoundData* GetBotLogic(int roundIndex) const;
};

inline constexpr char kBotScoreDataPath[] = "ConfigSOs/RaceEventBotData/RaceEventBotScoreData";

/// The race's content, read once.
class RaceEventSODataHandler : public Singleton<RaceEventSODataHandler> {
public:
    RaceEventSODataHandler();

    Ref<RaceVehicleIconSO> vehicles;
    Ref<RaceEventBotNamesSO> names;
    RaceEventBotScoreData botScores;
};

}  // namespace corvane::race
