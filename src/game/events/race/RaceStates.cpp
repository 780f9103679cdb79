// The race's states: the bookkeeping as its screens open and close.

#include "game/events/race/RaceStates.h"
#include "game/core/economy/EconomyEvents.h"
#include "game/core/network/NetworkUtility.h"
#include "game/core/states/StateManager.h"
#include "game/core/ui/SoundSignals.h"
#include "game/economy/public/CurrentReward.h"
#include "game/economy/public/Grant.h"
#include "game/economy/public/RewardSource.h"
#include "game/events/race/AddressableAssetStateManager.h"
#include "game/events/race/RaceEventDataManager.h"
#include "game/events/race/RaceFlow.h"
#include "game/level/public/LevelEvents.h"
#include "game/persistence/economy/LifeSystem.h"
#include "game/persistence/economy/RewardCatalogue.h"
#include "game/persistence/level/LevelProgressManager.h"

namespace corvane::race {

namespace {

// A round's reward is told with the round's end, where it is claimed; its popup adds nothing.
const economy::RewardSource roundRewards(RaceAnalyticsManager::source,
                                         RaceAnalyticsManager::source);

RaceEventDataManager& Manager() { return RaceEventDataManager::Me(); }

int RoundNumber() { return RaceEventDataManager::Data().currentRoundIndex + 1; }
int Place() { return Manager().GetPlayerPosition() + 1; }

/// The box that the reward of a place comes in.
std::string BoxOf(int position) {
    static constexpr const char* kBoxes[] = {"gold", "silver", "bronze"};
    return position >= 0 && position < 3 ? kBoxes[position] : "";
}

}  // namespace

void ClaimRoundReward(const Component& screen) {
    RaceEventDataManager& manager = Manager();
    const auto isDue = [&manager] {
        const RaceEventRoundProgress* round = manager.CurrentRoundProgress();
        return round && !round->isRewardClaimed && manager.HasUserCompletedRound();
    };
    if (!isDue()) return flow::Close(screen);
    const std::string reward = manager.RewardForPlayerPosition();
    // A place beyond the round's list of rewards is paid nothing; the round still ends.
    if (reward.empty()) Log::Error("Race", "Reward Id is null.");
    const int roundNumber = RoundNumber();
    const int place = Place();
    // The reward, its mark and the move to the next round are kept together: a kill at any moment
    // pays it once, on the reward popup or on a later visit to the map.
    const auto claimed = economy::Run(
        {.name = "race_round",
         .Query = isDue,
         .Execute =
             [&] {
                 if (!reward.empty()) {
                     economy::ClaimRewards({.rewardId = reward,
                                            .source = RaceAnalyticsManager::source,
                                            .rewardBoxId = BoxOf(place - 1)});
                 }
                 manager.SetRewardClaimedForCurrentRound();
                 Fire(RoundEndedSignal{});
                 RaceEventDataManager::Data().shouldForceShowNextRoundPopUp = true;
                 RaceEventDataManager::Save();
             },
         .Tell =
             [reward, roundNumber, place] {
                 // A pair of events for each thing the reward holds.
                 for (const economy::Reward& element : economy::RewardsOf(reward)) {
                     Manager().RaceAnalytics.TriggerRaceFinishedAnalytics(roundNumber, place, true);
                     Manager().RaceAnalytics.SendRewardGainedAnalytics(element.ID(), roundNumber,
                                                                       place);
                 }
             }});
    // The rewards popup opens above; once it closes, so does the reward screen.
    if (claimed != economy::GrantResult::Done || reward.empty()) return flow::Close(screen);
    flow::Raise(screen, economy::kShowRewardsEvent);
}

void PlayFromRace(const Component& screen) {
    flow::Close(screen);
    // Opened from the pre-level screen: back to its level.
    if (flow::IsStateActive(kPreLevelState)) return;
    using Progress = level::LevelProgressManager;
    const unsigned world = Progress::GetLastUnlockedWorld();
    const unsigned restaurant = Progress::GetRestaurantIndex(Progress::GetLastUnlockedRestaurant());
    if (world != 0 && restaurant != 0) Progress::UpdateRestaurant(world, restaurant, true);
    flow::Raise(screen, economy::LifeSystem::Me().CanPlay() ? level::kOpenPreLevelEvent
                                                            : economy::kOpenLivesEvent);
}

/// A round's start: its screen once, then the main screen. The first time, the guide explains.
class RaceEventStartStateManager : public AddressableAssetStateManager {
    COMPONENT(RaceEventStartStateManager, AddressableAssetStateManager)

    void Enter(const flow::StateEvent& event) override {
        RaceEventDataManager& manager = Manager();
        const RaceEventRoundProgress* round = manager.CurrentRoundProgress();
        // Passing straight on, it shows nothing.
        if (RaceEventDataManager::Data().isEventEndedEarly) {
            EnterShowingNothing(event);
            return flow::Raise(*this, kRaceEndEvent);
        }
        // A round begun whose screen never came with the lesson (the game went away as it loaded)
        // shows it again for the lesson, and is not begun twice.
        const bool isBegun = round && round->isIntroShown;
        if (isBegun && RaceEventDataManager::Data().isFTUEShown) {
            EnterShowingNothing(event);
            return flow::Raise(*this, kRaceMainEvent);
        }
        AddressableAssetStateManager::Enter(event);
        if (isBegun) return;
        manager.StartNextRound();
        manager.RaceAnalytics.TriggerRaceStartAnalytics(RoundNumber(), Place());
    }

    /// The guide points at the start button, so it waits for the screen.
    void OnPopupShown() override {
        RaceEventProgressData& data = RaceEventDataManager::Data();
        if (data.isFTUEShown) return;
        data.isFTUEShown = true;
        RaceEventDataManager::Save();
        Raise(kTeachRaceEvent);
    }
};
REGISTER(RaceEventStartStateManager);

/// The race's main screen, with its track.
class RaceMainStateManager : public AddressableAssetStateManager {
    COMPONENT(RaceMainStateManager, AddressableAssetStateManager)

    void Enter(const flow::StateEvent& event) override {
        Fire(RaceUpdateEventData{});
        roundAtEntry = RaceEventDataManager::Data().currentRoundIndex;
        AddressableAssetStateManager::Enter(event);
        RaceEventDataManager::PlayRaceBGMusic();
        if (!RaceEventDataManager::Data().isFTUEComplete) {
            RaceEventDataManager::Data().isFTUEComplete = true;
            RaceEventDataManager::Save();
            flow::Raise(*this, kRaceInfoEvent);
        }
    }

    void Resume() override {
        StateManager::Resume();
        // Once a round's reward has been taken, the next round begins from its own screen.
        const RaceEventRoundProgress* round = Manager().CurrentRoundProgress();
        if (RaceEventDataManager::Data().currentRoundIndex != roundAtEntry || !round ||
            round->isRewardClaimed || RaceEventDataManager::Data().isEventEndedEarly) {
            return flow::Close(*this);
        }
        Fire(OnRaceEventMainScreenStateResumed{});
    }

    void Exit() override {
        AddressableAssetStateManager::Exit();
        Manager().PlayWorldBGM();
    }

    int roundAtEntry = 0;
};
REGISTER(RaceMainStateManager);

/// The trophy of a finished round, before its reward.
class RaceRewardStateManager : public AddressableAssetStateManager {
    COMPONENT(RaceRewardStateManager, AddressableAssetStateManager)

    void Enter(const flow::StateEvent& event) override {
        AddressableAssetStateManager::Enter(event);
        ui::PlayMusic(ui::BGSoundID::RaceDrumRoll);
        roundAtEntry = RaceEventDataManager::Data().currentRoundIndex;
        const RaceEventRoundProgress* round = Manager().CurrentRoundProgress();
        wasDue = round && !round->isRewardClaimed;
    }

    /// Once the round's reward has been taken, the rewards popup above it has closed: the round
    /// is over. Any other screen that closes over it leaves it as it was.
    void Resume() override {
        StateManager::Resume();
        const RaceEventRoundProgress* round = Manager().CurrentRoundProgress();
        const bool isTaken = RaceEventDataManager::Data().currentRoundIndex != roundAtEntry ||
                             !round || round->isRewardClaimed;
        if (wasDue && isTaken) Close();
    }

    void Exit() override {
        AddressableAssetStateManager::Exit();
        if (flow::IsStateActive(kRaceMainState)) {
            RaceEventDataManager::PlayRaceBGMusic();
        } else {
            Manager().PlayWorldBGM();
        }
    }

    int roundAtEntry = 0;
    bool wasDue = false;
};
REGISTER(RaceRewardStateManager);

/// A lost round: leaving it starts the race over with new rivals, and the main screen opens.
class RaceLostStateManager : public AddressableAssetStateManager {
    COMPONENT(RaceLostStateManager, AddressableAssetStateManager)

    void Enter(const flow::StateEvent& event) override {
        AddressableAssetStateManager::Enter(event);
        Manager().RaceAnalytics.TriggerRaceFinishedAnalytics(RoundNumber(), Place(), false);
    }

    void Exit() override {
        AddressableAssetStateManager::Exit();
        RaceEventDataManager& manager = Manager();
        manager.ResetEventData();
        RaceEventDataManager::Data().isIntroPopUpShown = true;
        RaceEventDataManager::Save();
        manager.CanShowRaceMainScreen = true;
    }
};
REGISTER(RaceLostStateManager);

/// The end of a race, once; offline it closes at once and is offered again later.
class RaceEventEndStateManager : public AddressableAssetStateManager {
    COMPONENT(RaceEventEndStateManager, AddressableAssetStateManager)

    void Enter(const flow::StateEvent& event) override {
        if (!core::NetworkUtility::HasInternetConnectivity()) {
            EnterShowingNothing(event);
            return flow::Close(*this);
        }
        AddressableAssetStateManager::Enter(event);
        RaceEventDataManager::Data().isEndPopUpShown = true;
        RaceEventDataManager::Save();
        Manager().UpdateEventEnded();
        Fire(RaceEventEndedSignal{});
    }
};
REGISTER(RaceEventEndStateManager);

/// How the race works and what each round gives.
class RaceInfoStateManager : public AddressableAssetStateManager {
    COMPONENT(RaceInfoStateManager, AddressableAssetStateManager)
};
REGISTER(RaceInfoStateManager);

}  // namespace corvane::race
