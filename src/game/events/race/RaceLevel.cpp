// The race in the level's flow: the fuel that a level is worth and when it counts, the toast of
// the pre-level screen, the fuel line of the win screen, and the fuel that giving up would lose.

#include "game/events/race/RaceLevel.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/level/Levels.h"
#include "game/core/localization/Localize.h"
#include "game/core/network/NetworkUtility.h"
#include "game/events/race/RaceEventDataManager.h"
#include "game/level/public/LevelAttempts.h"
#include "game/level/public/LevelStatus.h"
#include "game/level/public/ProgressToasts.h"
#include "game/persistence/level/LevelProgressManager.h"
#include "game/persistence/level/LevelScreens.h"

namespace corvane::race {

std::string GetOrdinalSuffix(int number) {
    const int lastTwo = number % 100;
    if (lastTwo >= 11 && lastTwo <= 13) return "th";
    switch (number % 10) {
        case 1: return "st";
        case 2: return "nd";
        case 3: return "rd";
        default: return "th";
    }
}

std::string Ordinal(int number) {
    return core::Localize("RaceOrdinal_" + GetOrdinalSuffix(number), number);
}

RaceFuelTracker::RaceFuelTracker() {
    SignalManager::Subscribe(this, &RaceFuelTracker::OnLevelStatus);
}

void RaceFuelTracker::TrackFuel() {
    if (level::CurrentLevelMode() != level::LevelMode::Normal) return;
    using Progress = level::LevelProgressManager;
    const unsigned world = Progress::GetCurrentWorld();
    const unsigned restaurant = Progress::GetCurrentRestaurant();
    const unsigned attempt =
        level::OnlineAttemptNumber(world, restaurant, Progress::GetLevel(world, restaurant));
    const auto& config = RaceEventDataManager::Config();
    if (level::Levels().IsInfiniteLevel()) {
        fuelToAdd = config.raceFuelForInfiniteLevel;
    } else {
        fuelToAdd = config.GetRaceFuelForAttempt(attempt);
        Log::Debug("Race", Format("[RaceEvent] TrackFuel -> fuel to add: {0}", fuelToAdd));
    }
    attemptNumber = static_cast<int>(attempt);
    Fire(UpdateFuelCountSignal{fuelToAdd, attemptNumber});
}

void RaceFuelTracker::OnLevelStatus(const level::UpdateLevelStatusSignal& status) {
    RaceEventDataManager& manager = RaceEventDataManager::Me();
    if (status.status == level::GameLevelStatus::Started || !manager.IsRaceEventActive()) return;
    if (status.mode != level::LevelMode::Normal) return;
    if (status.status == level::GameLevelStatus::Fail) {
        Log::Debug("Race", "[RaceEvent] Level lost, no fuel added.");
        return TrackFuel();
    }
    if (!manager.hasInternetInSession) return;
    manager.UpdatePlayerScores(fuelToAdd);
    Log::Debug("Race", Format("[RaceEvent] Added fuel count {0}.", fuelToAdd));
}

/// The race's banner on the pre-level screen: the attempt, and the fuel that a win will bring.
/// As the pre-level screen opens: whether the level's fuel will count, and how much it is.
class RaceEventPreBoosterScreenUIController : public Component {
    COMPONENT(RaceEventPreBoosterScreenUIController, Component)

    void OnEnable() override {
        RaceEventDataManager& manager = RaceEventDataManager::Me();
        if (manager.isIconInstantiated)
            manager.hasInternetInSession = core::NetworkUtility::HasInternetConnectivity();
        RaceFuelTracker::Me().TrackFuel();
    }
};
REGISTER(RaceEventPreBoosterScreenUIController);

/// The fuel can tagged on the start button while a race runs: "x30" for the fuel that a win
/// brings at this attempt.
class RacePlayButtonFuelTag : public Component {
    COMPONENT(RacePlayButtonFuelTag, Component, raceEventCanTag, racePlayBtnTextCounter)

    void OnEnable() override {
        Subscribe(&RacePlayButtonFuelTag::OnFuel);
        Show(RaceFuelTracker::Me().GetFuelToAdd());
    }

    void OnFuel(const UpdateFuelCountSignal& fuel) { Show(fuel.fuelCount); }

    void Show(std::uint32_t fuel) {
        const RaceEventDataManager& manager = RaceEventDataManager::Me();
        const bool counts = manager.isIconInstantiated && manager.hasInternetInSession &&
                            manager.UnlockComplete() && manager.IsEventActive() && fuel > 0 &&
                            level::CurrentLevelMode() == level::LevelMode::Normal;
        raceEventCanTag->SetActive(counts);
        if (counts) racePlayBtnTextCounter->SetText(Format("x{0}", fuel));
    }

    Ref<GameObject> raceEventCanTag;
    Ref<Text> racePlayBtnTextCounter;
};
REGISTER(RacePlayButtonFuelTag);

/// The race's toast: the fuel that winning this level brings at this attempt.
class RaceToastUI : public Component {
    COMPONENT(RaceToastUI, Component, raceBannerTextCounter, raceAttemptCountText, raceBannerText)

    void Awake() override {
        const RaceFuelTracker& tracker = RaceFuelTracker::Me();
        raceAttemptCountText->SetText(
            core::Localize(raceBannerText, Ordinal(tracker.AttemptNumber())));
        raceBannerTextCounter->SetText(std::to_string(tracker.GetFuelToAdd()));
    }

    Ref<Text> raceBannerTextCounter;
    Ref<Text> raceAttemptCountText;
    std::string raceBannerText = "RacePreLevelAttempt";
};
REGISTER(RaceToastUI);

/// Offers the race's toast while a race runs that this run of the game has seen online.
class RaceProgressToast : public engine::Tracked {
public:
    RaceProgressToast() { SignalManager::Subscribe(this, &RaceProgressToast::Offer); }

private:
    static bool CanShowRaceEventProgress() {
        const RaceEventDataManager& manager = RaceEventDataManager::Me();
        return manager.hasInternetInSession && manager.UnlockComplete() &&
               manager.IsEventActive() && manager.CanShowEvent() && manager.isIconInstantiated;
    }

    void Offer(level::ProgressToastQuery& query) {
        if (!CanShowRaceEventProgress()) return;
        query.toasts.push_back(
            {RaceEventDataManager::Config().iconUnlockCondition,
             [](Ref<Transform> parent) { return Template<>("RaceToast").Instantiate(parent); }});
    }
};

/// The player's place on the pre-level banner, and whether it went up or down since the track
/// last showed it.
class RacePreBoosterScreenIconHandler : public Component {
    COMPONENT(RacePreBoosterScreenIconHandler, Component, promoteIndicatorIcon, demoteIndicatorIcon,
              playerPositionText)

    void OnEnable() override {
        promoteIndicatorIcon->SetActive(false);
        demoteIndicatorIcon->SetActive(false);
        const RaceEventRoundProgress* round = RaceEventDataManager::Me().CurrentRoundProgress();
        const RaceEventParticipantData* player = round ? round->Player() : nullptr;
        if (!player) return;
        promoteIndicatorIcon->SetActive(player->curPosition < player->prevPosition);
        demoteIndicatorIcon->SetActive(player->curPosition > player->prevPosition);
        const int place = player->curPosition + 1;
        playerPositionText->SetText(Ordinal(place));
    }

    Ref<GameObject> promoteIndicatorIcon;
    Ref<GameObject> demoteIndicatorIcon;
    Ref<Text> playerPositionText;
};
REGISTER(RacePreBoosterScreenIconHandler);

/// The fuel that the won level brought, as a line of the win screen.
class RaceEventLevelWinUIHandler : public Component {
    COMPONENT(RaceEventLevelWinUIHandler, Component, fuelLine, fuelText)

    void Start() override {
        fuelCount = RaceFuelTracker::Me().GetFuelToAdd();
        RaceFuelTracker::Me().ResetTrackedFuelCount();
        fuelLine->SetActive(false);
        const RaceEventDataManager& manager = RaceEventDataManager::Me();
        if (!manager.hasInternetInSession || !manager.UnlockComplete() ||
            RaceEventDataManager::Data().isEndPopUpShown || !manager.isIconInstantiated ||
            fuelCount == 0 || level::CurrentLevelMode() != level::LevelMode::Normal) {
            return;
        }
        fuelLine->SetActive(true);
        fuelText->SetText(Format("+{0}", fuelCount));
        const auto screen = GetComponentInParent<level::IWinScreen>();
        manager.RaceAnalytics.TriggerFuelCansEarned(fuelCount, screen ? screen->CoinsEarned() : 0);
    }

    Ref<GameObject> fuelLine;
    Ref<Text> fuelText;
    std::uint32_t fuelCount = 0;
};
REGISTER(RaceEventLevelWinUIHandler);

void OfferProgressToast() { static const RaceProgressToast toast; }

/// The fuel that giving up would leave behind, on the leave screen's page of events.
class RaceFuelAtStake : public Component {
    COMPONENT(RaceFuelAtStake, Component, fuelText)

    void Awake() override {
        const RaceEventDataManager& manager = RaceEventDataManager::Me();
        const std::uint32_t fuel = RaceFuelTracker::Me().GetFuelToAdd();
        const bool shows = manager.UnlockComplete() &&
                           !RaceEventDataManager::Data().isEndPopUpShown &&
                           manager.hasInternetInSession && manager.isIconInstantiated && fuel > 0 &&
                           level::CurrentLevelMode() == level::LevelMode::Normal;
        Object()->SetActive(shows);
        if (shows) fuelText->SetText(Format("{0}", fuel));
    }

    Ref<Text> fuelText;
};
REGISTER(RaceFuelAtStake);

}  // namespace corvane::race
