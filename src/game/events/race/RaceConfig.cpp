/*
 * Looks up the race's rounds, fuel, names and pictures in its loaded content, and checks that
 * content against what the lookups and the rest of the race count on. Lookups that find nothing
 * fall back to a neighbouring entry or return null, 0 or an empty name, so a gap in the data does
 * not stop the race code here. The checks only report problems; they change nothing.
 */
#include "game/events/race/RaceConfig.h"

#include <set>

#include "engine/render/Sprite.h"
#include "game/persistence/configdownloads/ConfigDataAsset.h"
#include "game/persistence/economy/RewardCatalogue.h"
#include "game/persistence/remote/DataController.h"

namespace corvane::race {

REGISTER(RaceEventRemoteConfig);
REGISTER(RaceVehicleIconSO);
REGISTER(RaceEventBotNamesSO);

namespace {

constexpr char kTag[] = "[RaceEvent]";

// Duplicates and the player's own name do not count: "You", "A", "A", "B", "C" leaves three names,
// one short of the four needed.
bool HasDistinctRivals(const std::vector<std::string>& names) {
    std::set<std::string> distinct(names.begin(), names.end());
    distinct.erase(kPlayerName);
    return static_cast<int>(distinct.size()) >= kNumberOfParticipants - 1;
}

void CheckRace(ContentReport& report, const DayWiseRaceEventData& race, std::string_view name) {
    report.Require(race.eventDurationInMinutes > 0, Format("{0} must last some minutes", name));
    report.Require(!race.raceEventRounds.empty(), Format("{0} needs rounds", name));
    for (std::size_t i = 0; i < race.raceEventRounds.size(); ++i) {
        const RaceEventRoundData& round = race.raceEventRounds[i];
        // Rounds are looked up by id, so the first must have id 1, the second id 2 and so on; a
        // gap or a repeat would make a round impossible to find.
        report.Require(round.roundId == static_cast<int>(i) + 1,
                       Format("{0}: round ids count from 1, in order", name));
        report.Require(round.requiredFuel > 0, Format("{0}: a round needs fuel", name));
        report.Require(round.roundReward.size() >= 3,
                       Format("{0}: a round rewards each of the first three", name));
        for (const std::string& reward : round.roundReward) {
            report.Require(economy::IsKnownReward(reward),
                           Format("{0}: no reward {1}", name, reward));
        }
    }
}

}  // namespace

Ref<RaceEventRemoteConfig> RaceEventRemoteConfig::Get() {
    return persistence::DataController<RaceEventRemoteConfig>::Data();
}

// The last entry also serves attempts missing in the middle: with entries for 1, 2 and 5, attempt
// 3 earns the fuel of 5, as does attempt 9. The first match wins if an attempt is listed twice.
std::uint32_t RaceEventRemoteConfig::GetRaceFuelForAttempt(std::uint32_t attempt) const {
    if (raceFuelForLevelWin.empty()) return 0;
    const auto found =
        std::ranges::find(raceFuelForLevelWin, attempt, &RaceFuelData::attemptNumber);
    return found == raceFuelForLevelWin.end() ? raceFuelForLevelWin.back().fuel : found->fuel;
}

// The result points into this config's own list, so it is valid only while that list stays
// unchanged.
const DayWiseRaceEventData* RaceEventRemoteConfig::GetRaceEventDataForDay(int dayOfWeek) const {
    const auto found =
        std::ranges::find(raceEventData, dayOfWeek, &DayWiseRaceEventData::eventActiveDay);
    return found == raceEventData.end() ? nullptr : &*found;
}

// The result points into the race passed in, which must outlive it; do not pass a temporary.
const RaceEventRoundData* RaceEventRemoteConfig::GetRaceEventDataForRound(
    int roundId, const DayWiseRaceEventData& race) {
    const int wanted = roundId == 0 ? 1 : roundId;
    const auto found =
        std::ranges::find(race.raceEventRounds, wanted, &RaceEventRoundData::roundId);
    return found == race.raceEventRounds.end() ? nullptr : &*found;
}

std::string RaceEventRemoteConfig::GetRoundName(int roundNumber) const {
    if (eventRoundNames.empty()) return "";
    // Rounds below 1 take the first name. With three names, round 3 reads index 2, while round 4
    // gives index 3, which is logged and takes the last name. The logged number is the index, one
    // less than the round.
    const auto index = static_cast<std::size_t>(std::max(roundNumber - 1, 0));
    if (index >= eventRoundNames.size()) {
        Log::Error("Race", Format("{0} Remote config data for round {1} not found", kTag, index));
        return core::Localize(eventRoundNames.back());
    }
    return core::Localize(eventRoundNames[index]);
}

void RaceEventRemoteConfig::Check(ContentReport& report) {
    CheckRace(report, firstRaceEventData, "firstRaceEventData");
    std::set<int> days;
    for (const DayWiseRaceEventData& race : raceEventData) {
        CheckRace(report, race, Format("the race of day {0}", race.eventActiveDay));
        report.Require(race.eventActiveDay >= 0 && race.eventActiveDay <= 6,
                       "eventActiveDay is a day of the week, 0 to 6");
        // The insert fails on a day already seen. GetRaceEventDataForDay returns the first match,
        // so a second race on that day would never be found.
        report.Require(days.insert(race.eventActiveDay).second, "one race a day of the week");
    }
    report.Require(!raceFuelForLevelWin.empty(), "a won level needs fuel");
    // The rivals' handout divides by this period and pays no steps when it is 0 or less.
    report.Require(botScoreUpdateIntervalInMins > 0,
                   "botScoreUpdateIntervalInMins must be above 0");
}

std::string RaceVehicleIconSO::GetSprite(std::uint32_t index) const {
    return index < vehicleSprites.size() ? vehicleSprites[index] : "";
}

void RaceVehicleIconSO::Check(ContentReport& report) {
    // Counted without repeats, as listing one picture twice does not give two participants
    // different vehicles.
    const std::set<std::string> distinct(vehicleSprites.begin(), vehicleSprites.end());
    report.Require(static_cast<int>(distinct.size()) >= kNumberOfParticipants,
                   "a round needs a vehicle of its own for each participant");
    for (const std::string& sprite : vehicleSprites) {
        report.Require(static_cast<bool>(Resources::Load<Sprite>(sprite)), "no picture " + sprite);
    }
}

void RaceEventBotNamesSO::Check(ContentReport& report) {
    report.Require(HasDistinctRivals(botNames), "a round needs four distinct rivals' names");
}

engine::DateTime EventDurationData::On(engine::DateTime now) const {
    // Counted from midnight of that day: 9:30 is 570 minutes after it, whatever time `now` holds.
    return now.Date() + engine::TimeSpan::FromMinutes(hour * 60 + mins);
}

// A negative index takes the first entry too, so the result is null only when the list is empty.
const RaceEventBotScoreRoundData* RaceEventBotScoreData::GetBotLogic(int roundIndex) const {
    if (eventBotScores.empty()) return nullptr;
    const bool isListed = roundIndex >= 0 && roundIndex < static_cast<int>(eventBotScores.size());
    return &eventBotScores[isListed ? static_cast<std::size_t>(roundIndex) : 0];
}

// A missing vehicle or name asset is only logged and its reference stays empty, so users must test
// it first.
RaceEventSODataHandler::RaceEventSODataHandler()
    : vehicles(Resources::Load<RaceVehicleIconSO>("RaceVehicleSprites")),
      names(Resources::Load<RaceEventBotNamesSO>("RaceEventBotNamesData")),
      botScores(persistence::LoadConfigFromResources<RaceEventBotScoreData>(kBotScoreDataPath)) {
    if (!vehicles)
        Log::Error("Race", Format("{0} raceVehicleSO not found in resources path", kTag));
    if (!names)
        Log::Error("Race", Format("{0} raceEventBotNamesSO not found in resources path", kTag));
}

}  // namespace corvane::race
