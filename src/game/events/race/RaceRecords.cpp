/*
 * Builds and changes the saved state of a race. ConfigureNewEvent stamps a race's number and times
 * and passes on to ResetEventData, which picks the player's vehicle and has
 * AddNewProgressInfoToRound append round 0. For a later round currentRoundIndex must already have
 * moved on when that method is called, because it takes the rivals from the round numbered one
 * lower. The draws are seeded from stored times and counters, so the same state gives the same
 * cast. Nothing here saves the record; that is left to the callers.
 */
#include "game/events/race/RaceRecords.h"

#include <numeric>
#include <set>

namespace corvane::race {

const persistence::SyncedRecord<RaceEventProgressData> raceRecord{kProgressDataKey};

// Searches by intervalId, so entries may stand in any order. Asking for interval 2 when the list
// holds 0 and 1 appends an entry with zero scores. The result refers into the vector, so a later
// call that appends can leave it dangling.
RaceEventBotScoreIntervalData& RaceEventBotScoreProgress::GetIntervalData(int idx) {
    const auto found = std::ranges::find(raceEventBotScoreIntervalData, idx,
                                         &RaceEventBotScoreIntervalData::intervalId);
    if (found != raceEventBotScoreIntervalData.end()) return *found;
    return raceEventBotScoreIntervalData.emplace_back(
        RaceEventBotScoreIntervalData{.intervalId = idx});
}

// The player is recognised by uniqueId 0, not by place in the list. The pointer leads into
// participantData and must not be kept across changes to that vector.
RaceEventParticipantData* RaceEventRoundProgress::Player() {
    const auto found = std::ranges::find(participantData, 0u, &RaceEventParticipantData::uniqueId);
    return found == participantData.end() ? nullptr : &*found;
}

const RaceEventParticipantData* RaceEventRoundProgress::Player() const {
    // Dropping const is harmless because the other overload only searches; it exists so that the
    // search is written once.
    return const_cast<RaceEventRoundProgress*>(this)->Player();
}

void RaceEventRoundProgress::AddFuelForPlayer(std::uint32_t fuelCount, std::uint32_t maxFuel,
                                              std::int64_t now) {
    RaceEventParticipantData* player = Player();
    if (!player) return;
    // Fuel beyond the goal is dropped: 90 plus 25 with a maximum of 100 gives 100.
    player->score = std::min(player->score + fuelCount, maxFuel);
    player->lastUpdatedScore = now;
}

std::vector<RaceEventParticipantData> GetNewParticipantsData(std::uint32_t playerVehicleId,
                                                             const RaceCast& cast,
                                                             std::uint64_t seed) {
    // The candidates are counted out first, so that a short or repetitive list is refused
    // instead of being searched for ever.
    std::vector<std::uint32_t> vehicles(cast.vehicleCount);
    std::iota(vehicles.begin(), vehicles.end(), 0u);
    // With 6 vehicles and the player in number 2, the rivals can draw from 0, 1, 3, 4 and 5.
    std::erase(vehicles, playerVehicleId);
    std::vector<std::string> names;
    // Starting the set with the player's name drops a bot of that name along with the repeated
    // ones, so names stay distinct across the whole round.
    std::set<std::string> seen{kPlayerName};
    for (const std::string& name : cast.botNames) {
        if (seen.insert(name).second) names.push_back(name);
    }
    constexpr auto kRivals = static_cast<std::size_t>(kNumberOfParticipants - 1);
    // A player's vehicle outside the range would have removed nothing from the candidates, so it
    // is refused too. Five participants need four rivals, hence at least five vehicles and four
    // usable names.
    if (playerVehicleId >= cast.vehicleCount || vehicles.size() < kRivals) {
        Log::Error("Race",
                   "The requested number of unique random values is greater than the list size.");
        return {};
    }
    if (names.size() < kRivals) {
        Log::Error("Race",
                   "[RaceEvent] The requested number of unique random values is greater "
                   "than the list size.");
        return {};
    }
    // One stream shuffles both lists, so the order of these two calls is part of the result:
    // swapping them would give another cast for the same seed.
    RandomStream draw(seed);
    draw.Shuffle(vehicles);
    draw.Shuffle(names);
    std::vector<RaceEventParticipantData> participants;
    // The player goes in first with id 0 and the rivals follow as 1 to 4, so that an id equals its
    // index in the list. The race track relies on this when it treats lane 0 as the player's.
    participants.push_back({.userName = kPlayerName, .truckId = playerVehicleId, .uniqueId = 0});
    for (std::size_t i = 0; i < kRivals; ++i) {
        participants.push_back({.userName = names[i],
                                .truckId = vehicles[i],
                                .uniqueId = static_cast<std::uint32_t>(i + 1)});
    }
    return participants;
}

void RaceEventProgressData::ConfigureNewEvent(const DayWiseRaceEventData& race, std::int64_t now,
                                              const RaceCast& cast) {
    // Raised before ResetEventData runs, because the number goes into the seeds for the vehicle
    // and the rivals.
    ++eventID;
    eventStartTime = now;
    // Widened before the multiplication, so that long durations are counted in 64 bits; 1440
    // minutes become 86400 seconds.
    eventEndTime = now + static_cast<std::int64_t>(race.eventDurationInMinutes) * 60;
    currentEventData = race;
    ResetEventData(now, cast);
}

void RaceEventProgressData::ResetEventData(std::int64_t now, const RaceCast& cast) {
    currentRoundIndex = 0;
    roundStartTime = now;
    isEndPopUpShown = false;
    isIntroPopUpShown = false;
    isEventEndedEarly = false;
    RandomStream draw(static_cast<std::uint64_t>(now) * 31 + static_cast<std::uint64_t>(eventID));
    // With no vehicles the id falls back to 0, and the round below is then refused, since 0 is not
    // less than the count.
    playerVehicleId =
        cast.vehicleCount == 0
            ? 0
            : static_cast<std::uint32_t>(draw.Range(0, static_cast<int>(cast.vehicleCount)));
    // Emptying the list first is what brings in new rivals: AddNewProgressInfoToRound finds no
    // earlier round to copy them from.
    raceEventRoundProgress.clear();
    // Only a successful call has appended something; after a refusal the list is empty and back()
    // would be invalid.
    if (AddNewProgressInfoToRound(cast)) {
        raceEventRoundProgress.back().forceUpdatePassiveBotScore = true;
    }
}

bool RaceEventProgressData::AddNewProgressInfoToRound(const RaceCast& cast) {
    const std::uint64_t seed = static_cast<std::uint64_t>(roundStartTime) * 131 +
                               static_cast<std::uint64_t>(eventID) * 17 +
                               static_cast<std::uint64_t>(currentRoundIndex);
    // The rivals of a race stay with their names and trucks from round to round; only a race
    // started over brings new ones.
    const auto previous = std::ranges::find(raceEventRoundProgress, currentRoundIndex - 1,
                                            &RaceEventRoundProgress::roundId);
    std::vector<RaceEventParticipantData> participants;
    // The earlier round is reused only when it holds the full number of participants; otherwise a
    // complete new cast is drawn.
    if (previous != raceEventRoundProgress.end() &&
        previous->participantData.size() == static_cast<std::size_t>(kNumberOfParticipants)) {
        // Name, truck and id are carried over and nothing else, so scores, places and the rivals'
        // scoring history start from their defaults.
        for (const RaceEventParticipantData& before : previous->participantData) {
            participants.push_back({.userName = before.userName,
                                    .truckId = before.truckId,
                                    .uniqueId = before.uniqueId});
        }
    } else {
        participants = GetNewParticipantsData(playerVehicleId, cast, seed);
    }
    // A refusal appends nothing, and GetCurrentRoundProgressData then returns null for this index.
    // Callers have to expect that.
    if (participants.empty()) return false;
    RaceEventRoundProgress round{.roundId = currentRoundIndex};
    round.participantData = std::move(participants);
    raceEventRoundProgress.push_back(std::move(round));
    return true;
}

RaceEventRoundProgress* RaceEventProgressData::GetCurrentRoundProgressData() {
    const auto found = std::ranges::find(raceEventRoundProgress, currentRoundIndex,
                                         &RaceEventRoundProgress::roundId);
    return found == raceEventRoundProgress.end() ? nullptr : &*found;
}

}  // namespace corvane::race
