/*
 * Turns the player's fuel, the rivals' scores and the clock into a stored race: which race
 * applies, who is ahead, and whether the round is won or lost. On the map, UpdateEventData lets
 * the rivals score, ranks everyone and then judges the round, while UpdatePlayerScores adds fuel
 * and ranks but leaves the verdict to the next map update. Places are stored on the participants
 * counting from 0, and the outcome checks read those stored places, so ranking has to come first.
 * A won round moves on through SetUpNextRound and then StartNextRound; ResetEventData starts the
 * race over.
 */
#include "game/events/race/RaceEventDataManager.h"

#include "game/core/network/NetworkUtility.h"
#include "game/core/time/ServerTime.h"
#include "game/events/race/RaceBots.h"
#include "game/level/public/FeatureUnlock.h"
#include "game/ui/public/BGSoundIdHandler.h"

namespace corvane::race {

namespace {

constexpr char kTag[] = "Race";

engine::DateTime Moment(std::int64_t epochSeconds) {
    return engine::DateTime::FromUnixSeconds(static_cast<double>(epochSeconds));
}

}  // namespace

RaceEventDataManager::RaceEventDataManager() {
    SignalManager::Subscribe(this, &RaceEventDataManager::OnRoundEnded);
    SignalManager::Subscribe(this, &RaceEventDataManager::OnUpdateEventData);
    // UpdateRoundStatus asks for a new ranking by firing this signal instead of calling
    // CalculatePosition, so it depends on this subscription.
    SignalManager::Subscribe(this, &RaceEventDataManager::OnCalculatePosition);
    SignalManager::Subscribe(this, &RaceEventDataManager::OnWorldMusic);
}

// Defined here because the header only forward-declares RaceEventBotScoreHandler, and destroying
// the unique_ptr that owns one needs the complete type.
RaceEventDataManager::~RaceEventDataManager() = default;

engine::DateTime RaceEventDataManager::GetServerTime() { return core::ServerTime::Now(); }

const RaceEventRemoteConfig& RaceEventDataManager::Config() {
    // Static because a reference to it is returned. Callers can read Config() without a null check
    // and see default values while no remote configuration is there.
    static const RaceEventRemoteConfig none;
    const auto config = RaceEventRemoteConfig::Get();
    return config ? *config : none;
}

RaceCast RaceEventDataManager::Cast() {
    // A missing vehicle or name asset gives a count of 0 or an empty list, so callers need no null
    // checks.
    const auto& content = RaceEventSODataHandler::Me();
    return {.vehicleCount = content.vehicles ? static_cast<std::uint32_t>(
                                                   content.vehicles->vehicleSprites.size())
                                             : 0,
            .botNames = content.names ? content.names->botNames : std::vector<std::string>{}};
}

void RaceEventDataManager::OnUnlockCompleted() {
    Data().unlockComplete = true;
    Save();
}

// The end is exclusive: a race from 1000 to 1600 is active at 1000 and at 1599, but not at 1600.
bool RaceEventDataManager::IsEventActive() const {
    const std::int64_t now = Now();
    return now >= Data().eventStartTime && now < Data().eventEndTime;
}

bool RaceEventDataManager::CanShowEvent() const {
    const RaceEventRoundProgress* round = Data().GetCurrentRoundProgressData();
    return round && round->roundStatus == RaceEventRoundStatus::Started;
}

// Turns false as soon as UpdateRoundStatus marks the round Completed or Failed, which stops the
// scoring of rivals. The clock is not consulted here; IsEventActive answers for that.
bool RaceEventDataManager::IsRaceEventActive() const {
    return CanShowEvent() && !RaceEventSODataHandler::Me().botScores.eventBotScores.empty() &&
           !Data().isEventEndedEarly && !Data().isEndPopUpShown;
}

// Works on a copy whose day is overwritten with today's, so the first race applies on whatever
// weekday the player reaches it and the shared configuration stays as it was.
DayWiseRaceEventData RaceEventDataManager::GetFirstRaceEventData() const {
    DayWiseRaceEventData first = Config().firstRaceEventData;
    first.eventActiveDay = GetServerTime().DayOfWeek();
    return first;
}

// More than a getter: it may replace currentEventData in the record, and the pointer it returns
// leads into that record. Copy the result before changing the record.
const DayWiseRaceEventData* RaceEventDataManager::GetCurrentEventData() {
    RaceEventProgressData& data = Data();
    // A running race is looked up by the day it started: one begun on Monday at 23:00 is still
    // Monday's race on Tuesday at 01:00.
    const int day =
        IsEventActive() ? Moment(data.eventStartTime).DayOfWeek() : GetServerTime().DayOfWeek();
    std::optional<DayWiseRaceEventData> found;
    if (!data.isEarlyEventPassed) {
        found = GetFirstRaceEventData();
    } else if (const DayWiseRaceEventData* regular = Config().GetRaceEventDataForDay(day)) {
        found = *regular;
    }
    if (found && !found->IsEmpty()) {
        // A race keeps the configuration that it started with, whatever the remote values say
        // since, until its end has been shown.
        if (!IsEventActive() || data.currentEventData.IsEmpty()) data.currentEventData = *found;
        return &data.currentEventData;
    }
    // With nothing configured for the day, the stored race goes on applying until its end has been
    // shown; after that no race applies.
    if (data.isEndPopUpShown || data.currentEventData.IsEmpty()) return nullptr;
    return &data.currentEventData;
}

void RaceEventDataManager::CreateNewEvent() {
    if (IsEventActive() || !core::NetworkUtility::HasInternetConnectivity()) return;
    Log::Info(kTag, "[RaceEvent] Creating new Event Data");
    const DayWiseRaceEventData* race = GetCurrentEventData();
    if (!race) return;
    // Copied because race points into the very record that ConfigureNewEvent is about to rewrite.
    const DayWiseRaceEventData chosen = *race;
    isEventUnlockedInCurrentSession = true;
    Data().ConfigureNewEvent(chosen, Now(), Cast());
    Save();
}

bool RaceEventDataManager::HasEventEnded() {
    // A start time of 0 or less means that no race has begun, so none can have ended.
    if (Data().eventStartTime <= 0) return false;
    const DayWiseRaceEventData* race = GetCurrentEventData();
    if (!race) return false;
    // The minutes are widened to 64 bits before the multiplication, so the product cannot overflow
    // an int. A start of 1000 with 90 minutes ends at 6400.
    return Now() >= Data().eventStartTime + std::int64_t{race->eventDurationInMinutes} * 60;
}

void RaceEventDataManager::UpdateEventEnded() {
    // While eventID is 0 the flag stays false, and GetCurrentEventData keeps offering the first
    // race.
    Data().isEarlyEventPassed = Data().eventID > 0;
    Save();
}

engine::DateTime RaceEventDataManager::GetNextEventStartDay() const {
    const engine::DateTime start = Moment(Data().eventStartTime);
    engine::DateTime next = Moment(Data().eventEndTime);
    // A race that ends on the weekday it started blocks the rest of that day: one from Monday
    // 10:00 to 22:00 moves the search to Tuesday. Otherwise the day of the end is itself a
    // candidate.
    if (next.DayOfWeek() == start.DayOfWeek()) next = next.Date().AddDays(1);
    const engine::DateTime today = GetServerTime().Date();
    // If the race ended days ago, the search starts from today, so no past day is returned from
    // the loop.
    if (today > next.Date()) next = today;
    // A week holds every day that can have a race.
    for (int day = 0; day < 7; ++day) {
        if (Config().GetRaceEventDataForDay(next.DayOfWeek())) return next;
        next = next.AddDays(1);
    }
    return Moment(Data().eventEndTime);
}

const RaceEventRoundData* RaceEventDataManager::GetCurrentRoundConfigData() {
    const DayWiseRaceEventData* race = GetCurrentEventData();
    const int index = Data().currentRoundIndex;
    // Bounded by the race under way, which may have more rounds than the first one had.
    if (!race || index < 0 || index >= static_cast<int>(race->raceEventRounds.size())) {
        return nullptr;
    }
    // The stored index counts from 0 but the lookup counts from 1: index 2 asks for round 3.
    const RaceEventRoundData* round =
        RaceEventRemoteConfig::GetRaceEventDataForRound(index + 1, *race);
    if (!round) Log::Error(kTag, "[RaceEvent] Data is null");
    return round;
}

int RaceEventDataManager::GetMaxRounds() {
    const DayWiseRaceEventData* race = GetCurrentEventData();
    return race ? static_cast<int>(race->raceEventRounds.size())
                : static_cast<int>(Config().firstRaceEventData.raceEventRounds.size());
}

bool RaceEventDataManager::IsFinalRound() {
    const DayWiseRaceEventData* race = GetCurrentEventData();
    // The size becomes an int before 1 is taken off, so an empty list gives -1 and not a huge
    // unsigned number. With three rounds, index 2 is final.
    return race && Data().currentRoundIndex >= static_cast<int>(race->raceEventRounds.size()) - 1;
}

std::string RaceEventDataManager::GetRoundNameForIndex(int roundNumber) const {
    std::string name = Config().GetRoundName(roundNumber);
    return name.empty() ? Config().GetRoundName(1) : name;
}

void RaceEventDataManager::StartNextRound() {
    if (Data().currentRoundIndex < 0 || !GetCurrentRoundConfigData()) return;
    // An existing entry for the round is reused; rivals are drawn only when there is none. If the
    // add fails, nothing is changed or saved here.
    if (!CurrentRoundProgress() && !Data().AddNewProgressInfoToRound(Cast())) return;
    // Fetched after the add, which may have created the entry.
    RaceEventRoundProgress* round = CurrentRoundProgress();
    round->roundStatus = RaceEventRoundStatus::Started;
    round->isIntroShown = true;
    round->forceUpdatePassiveBotScore = true;
    isEventUnlockedInCurrentSession = true;
    Save();
}

void RaceEventDataManager::SetUpNextRound() {
    if (IsFinalRound()) {
        // The index stays on the final round; this flag is what makes IsRaceEventActive false.
        Data().isEventEndedEarly = true;
    } else if (const RaceEventRoundProgress* round = CurrentRoundProgress();
               round && round->roundStatus == RaceEventRoundStatus::Completed &&
               HasUserCompletedRound()) {
        // Only the index and start time move here. The new round is not Started until
        // StartNextRound runs.
        ++Data().currentRoundIndex;
        Data().roundStartTime = Now();
    }
    Save();
}

void RaceEventDataManager::ResetEventData() {
    Data().ResetEventData(Now(), Cast());
    // Saved before StartNextRound, which may return early without saving; the reset is kept either
    // way.
    Save();
    StartNextRound();
}

void RaceEventDataManager::SetRewardClaimedForCurrentRound() {
    if (RaceEventRoundProgress* round = CurrentRoundProgress()) round->isRewardClaimed = true;
    Save();
}

// Sorts pointers and leaves the participants where they are, because GetPlayerPosition expects the
// player at the front of the list. With equal fuel, a score last updated at 100 ranks above one
// from 200, and a full tie keeps the stored order. The pointers hold only while participantData is
// not resized.
std::vector<const RaceEventParticipantData*> RaceEventDataManager::Standings() {
    std::vector<const RaceEventParticipantData*> order;
    if (const RaceEventRoundProgress* round = CurrentRoundProgress()) {
        for (const auto& participant : round->participantData) order.push_back(&participant);
    }
    std::ranges::stable_sort(order, [](const auto* a, const auto* b) {
        if (a->score != b->score) return a->score > b->score;
        return a->lastUpdatedScore < b->lastUpdatedScore;
    });
    return order;
}

void RaceEventDataManager::CalculatePosition() {
    RaceEventRoundProgress* round = CurrentRoundProgress();
    if (!round || !GetCurrentRoundConfigData()) return;
    const auto order = Standings();
    for (auto& participant : round->participantData) {
        // The place is the index in the sorted order: scores of 30, 50 and 40 get places 2, 0 and
        // 1.
        participant.curPosition =
            static_cast<int>(std::ranges::find(order, &participant) - order.begin());
    }
    Save();
}

// Counts from 0, so 0 is the lead, but it is also the answer when there is no round or no
// participant.
int RaceEventDataManager::GetPlayerPosition() {
    const RaceEventRoundProgress* round = CurrentRoundProgress();
    return round && !round->participantData.empty() ? round->participantData.front().curPosition
                                                    : 0;
}

bool RaceEventDataManager::HasUserCompletedRound() {
    const RaceEventRoundProgress* round = CurrentRoundProgress();
    const RaceEventRoundData* config = GetCurrentRoundConfigData();
    const RaceEventParticipantData* player = round ? round->Player() : nullptr;
    return player && config && player->score >= config->requiredFuel;
}

bool RaceEventDataManager::IsFirstThreePosCompleted() {
    const RaceEventRoundProgress* round = CurrentRoundProgress();
    const RaceEventRoundData* config = GetCurrentRoundConfigData();
    if (!round || !config) return false;
    std::vector<const RaceEventParticipantData*> order;
    for (const auto& participant : round->participantData) order.push_back(&participant);
    // Orders by the stored places, not by fuel, so CalculatePosition must have run since the last
    // score change.
    std::ranges::stable_sort(order, {}, &RaceEventParticipantData::curPosition);
    // With fewer than three participants the podium can never be full; this also keeps the range
    // below within the list.
    if (order.size() < 3) return false;
    return std::all_of(order.begin(), order.begin() + 3,
                       [&](const auto* p) { return p->score >= config->requiredFuel; });
}

bool RaceEventDataManager::IsLooseConditionMet() {
    if (!CurrentRoundProgress()) {
        Log::Info(kTag, "[RaceEvent] IsLooseConditionMet => false since no data available");
        return false;
    }
    const bool isFirstThreeDone = IsFirstThreePosCompleted();
    // Place 3 is fourth: the player has lost once three others hold the podium with the required
    // fuel.
    const bool isLost = isFirstThreeDone && GetPlayerPosition() >= 3;
    Log::Info(kTag, Format("[RaceEvent]isLooseConditionMet : {0}, FirstThreePosCompleted : {1} , "
                           "didPlayerWin(in 1st three pos) : {2}",
                           isLost, isFirstThreeDone, GetPlayerPosition() < 3));
    return isLost;
}

void RaceEventDataManager::UpdateRoundStatus() {
    // Places are refreshed before they are judged. The status set below is not saved here;
    // UpdateEventData saves after the call.
    Fire(CalculatePlayerPositionSignal{});
    RaceEventRoundProgress* round = CurrentRoundProgress();
    if (!round) return;
    if (HasUserCompletedRound()) {
        // Enough fuel alone does not win: places 0 to 2 complete the round, while place 3 fails it
        // even with the fuel collected.
        round->roundStatus = GetPlayerPosition() <= 2 ? RaceEventRoundStatus::Completed
                                                      : RaceEventRoundStatus::Failed;
    } else if (IsFirstThreePosCompleted() || IsLooseConditionMet()) {
        round->roundStatus = RaceEventRoundStatus::Failed;
    }
}

std::string RaceEventDataManager::RewardForPlayerPosition() {
    const RaceEventRoundData* config = GetCurrentRoundConfigData();
    // A negative place would become a huge unsigned number and fail the bounds check, giving an
    // empty reward.
    const auto position = static_cast<std::size_t>(GetPlayerPosition());
    return config && position < config->roundReward.size() ? config->roundReward[position] : "";
}

void RaceEventDataManager::UpdateEventData() {
    if (!CurrentRoundProgress()) return;
    const RaceEventRoundData* round = GetCurrentRoundConfigData();
    if (IsRaceEventActive() && core::NetworkUtility::HasInternetConnectivity()) {
        // Built anew on each update because its context carries the current time and round.
        botScoreHandler =
            std::make_unique<RaceEventBotScoreHandler>(RaceEventBotScoreHandler::Context{
                Data(), RaceEventSODataHandler::Me().botScores, Config(), round, Now(),
                isEventUnlockedInCurrentSession});
        botScoreHandler->UpdateBotScores();
    }
    CalculatePosition();
    Fire(RaceIconUpdateSignal{});
    // Only a round under way can be won or lost.
    if (CanShowEvent()) UpdateRoundStatus();
    Save();
}

void RaceEventDataManager::UpdatePlayerScores(std::uint32_t fuelCount) {
    // Fuel from a session not seen online is dropped, not kept for later.
    if (!hasInternetInSession) return;
    RaceEventRoundProgress* round = CurrentRoundProgress();
    const RaceEventRoundData* config = GetCurrentRoundConfigData();
    if (!round || !config) {
        Log::Info(kTag, Format("[RaceEvent] Current round data is null. Round: {0}",
                               Data().currentRoundIndex));
        return;
    }
    round->AddFuelForPlayer(fuelCount, config->requiredFuel, Now());
    fuelForToast += fuelCount;
    if (IsRaceEventActive()) {
        // A temporary handler lets the rivals respond to this fuel and leaves botScoreHandler
        // untouched. It runs before the ranking below, so the places include their new scores.
        RaceEventBotScoreHandler({Data(), RaceEventSODataHandler::Me().botScores, Config(), config,
                                  Now(), isEventUnlockedInCurrentSession})
            .UpdateActiveScoreIntervalZero();
    }
    CalculatePosition();
    Save();
}

void RaceEventDataManager::CheckAndResetData() {
    const RaceEventProgressData fresh;
    // The record is written only if its ID, unlock flag or rounds differ from a fresh one, so
    // repeated calls do not rewrite a clean record.
    if (Data().eventID != fresh.eventID || Data().unlockComplete != fresh.unlockComplete ||
        !Data().raceEventRoundProgress.empty()) {
        raceRecord.Set(fresh);
    }
    // These flags live outside the record, so they are cleared even when the record needed no
    // reset.
    isEventUnlockedInCurrentSession = false;
    isIconInstantiated = false;
    hasInternetInSession = false;
}

void RaceEventDataManager::PlayRaceBGMusic() { ui::PlayMusic(ui::BGSoundID::RaceEvent); }

void RaceEventDataManager::PlayWorldBGM() const {
    // Uses the world from the latest ChangeWorldBGMSignal, or world 1 before the first one
    // arrives.
    ui::PlayMusic(ui::BGSoundIdHandler::GetLandingScreenBGSoundID(currentWorldID));
}

}  // namespace corvane::race
