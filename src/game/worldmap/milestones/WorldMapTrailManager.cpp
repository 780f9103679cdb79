/*
 * Plays the flight of an icon to the milestone strip after a win. A won level sets
 * IsLevelProgressed while the story still has milestones ahead; the popup step sees the flag and
 * raises the state once the panels are clear; the state blocks taps, runs the flight, lets the
 * strip play its progress and closes. The flag stays up until Exit, and the strip relies on it to
 * keep showing the progress from before the win.
 */
#include "game/core/level/LevelSignals.h"
#include "game/core/states/AutoPopupStep.h"
#include "game/core/states/GameplayResult.h"
#include "game/core/states/StateEvent.h"
#include "game/core/states/StateManager.h"
#include "game/core/states/WorldMapStateManager.h"
#include "game/core/ui/GameUIInteractionBlockManager.h"
#include "game/core/ui/SoundSignals.h"
#include "game/core/ui/TrailAnimationHandler.h"
#include "game/persistence/tutorials/Story.h"
#include "game/persistence/worldmap/RestaurantIconSelector.h"
#include "game/worldmap/WorldMapController.h"

namespace corvane::worldmap {

const flow::Event kShowTrailEvent{"ShowTrail"};

using flow::GameplayResultHandler;

/// The state after a won level, in which the restaurant's icon flies from the Play button to the
/// milestone strip and fills its bar.
class WorldMapTrailManager : public flow::StateManager {
    COMPONENT(WorldMapTrailManager, StateManager, trailData)

public:
    void Enter(const flow::StateEvent& event) override {
        StateManager::Enter(event);
        isWalking = true;
        hold.Hold();
        StartRoutine(Run());
    }

    void Exit() override {
        StopAllRoutines();
        isWalking = false;
        hold.Lift();
        // Lowered before OnTrailReached, so that whatever asks for the flag from there finds the
        // trail finished.
        GameplayResultHandler::Me().IsLevelProgressed = false;
        if (const auto map = FindObjectOfType<WorldMapController>()) map->OnTrailReached();
        StateManager::Exit();
    }

private:
    void OnEnable() override {
        Subscribe(&WorldMapTrailManager::OnLevelResult);
        Subscribe<WorldMapHoldsQuery>(
            [this](WorldMapHoldsQuery& query) { query.isTrailBlockerOn = isWalking; });
    }

    void OnLevelResult(const level::LevelEndGrantSignal& end) {
        if (!end.isWon) return;
        const Place place = Place::Current();
        const auto milestones = tutorials::StoryMilestones(place);
        GameplayResultHandler::Me().IsLevelProgressedInAllLevelType = true;
        // ShownLevel is the progress the strip last displayed, not the level just won. With the
        // last milestone at 40 and the story unfinished, a shown level of 40 still gets a trail
        // and 41 does not.
        GameplayResultHandler::Me().IsLevelProgressed =
            !tutorials::IsStoryFinished(place) && place.ShownLevel() <= milestones.back().level;
    }

    // Whatever goes wrong on the way, the player is not left behind the blocker.
    Routine Run() {
        co_await StartRoutine(Animate());
        // A celebration may have opened over the trail meanwhile; it stays.
        Close();
    }

    Routine Animate() {
        const auto map = FindObjectOfType<WorldMapController>();
        const auto strip = FindObjectOfType<WorldMiniMilestoneController>();
        const auto node = strip ? strip->CurrentActiveMilestone() : nullptr;
        // Returning here only skips the show: Run closes the state all the same. A node also
        // proves that there is a strip, which is used further down.
        if (!map || !node) co_return;

        const auto flight = Object()->GetOrAddComponent<ui::TrailAnimationHandler>();
        ui::PlaySound(ui::SFXSoundID::FlyUp);
        flight->BeginTrailAnimation(map->PlayButtonObject(), node->BarTip(), *trailData, {},
                                    [](Ref<GameObject> piece) {
                                        piece->GetComponentInChildren<Image>()->SetSprite(
                                            RestaurantIconSelector::GetCurrentRestaurantIcon());
                                    });
        // The bar starts to fill when the icon has landed, not while it flies.
        co_await While([&] { return flight->IsInTransition(); });
        co_await strip->PlayProgress();
    }

    Ref<ui::AnimationData> trailData;
    bool isWalking = false;
    ui::TapBlock hold;
};

REGISTER(WorldMapTrailManager);

namespace {

const flow::AutoPopupStep step("Trail", [](flow::WorldMapStateManager& map) {
    if (!GameplayResultHandler::Me().IsLevelProgressed) return flow::AutoPopupResult::Pass;
    map.WhenPanelsClear([] {
        const auto map = flow::WorldMapStateManager::Instance();
        // Asked again because the panels may take a while to clear, and the flag or the map may be
        // gone by then.
        if (!map || !GameplayResultHandler::Me().IsLevelProgressed) return;
        map->CanTriggerHUDOutroAnimation = false;
        map->CanTriggerHUDIntroAnimation = false;
        map->Raise(kShowTrailEvent);
    });
    return flow::AutoPopupResult::Shown;
});

}  // namespace

}  // namespace corvane::worldmap
