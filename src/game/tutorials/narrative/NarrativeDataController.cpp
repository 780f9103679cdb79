/*
 * Picks the story scene that is due at the current restaurant, has it shown, and books it as seen
 * together with its reward. The map's popup chain enters through `step`, which opens the narration
 * screen or, for a scene without lines, goes on to `FinishNarrative`. Scenes come from a config
 * that is held for one world at a time, and the milestones on the map are derived from the same
 * scenes. `NarrationDataResolver` has to be filled before `kOpenNarrativeEvent` is raised, because
 * the screen reads its source from there.
 */
#include "game/tutorials/narrative/NarrativeDataController.h"

#include "game/core/economy/EconomyEvents.h"
#include "game/core/states/AutoPopupStep.h"
#include "game/core/states/GameplayResult.h"
#include "game/core/states/StateEvent.h"
#include "game/core/states/WorldMapStateManager.h"
#include "game/economy/public/CurrentReward.h"
#include "game/economy/public/Grant.h"
#include "game/persistence/configdownloads/ConfigDataAsset.h"
#include "game/persistence/economy/RewardSignals.h"
#include "game/persistence/level/LevelProgressManager.h"

namespace corvane::tutorials {

using worldmap::Place;

namespace {

constexpr char kRewardSource[] = "claim_narration_reward";
constexpr char kRewardSubSource[] = "home_screen";

/// The trail comes first. A scene with no lines to show goes straight to its reward.
const flow::AutoPopupStep step("Narrative", [](flow::WorldMapStateManager& map) {
    NarrativeDataController& story = NarrativeDataController::Me();
    const auto due = story.GetCurrentNarrativeData();
    if (!due || flow::GameplayResultHandler::Me().IsLevelProgressed)
        return flow::AutoPopupResult::Pass;

    // The reward is not touched here: `NarrativeStateManager::Exit` calls `FinishNarrative` when
    // the screen closes.
    if (!due->dialogueData.empty()) {
        story.OpenNarrative();
        return flow::AutoPopupResult::Shown;
    }
    // Neither lines nor reward: the scene is just marked as seen, and with nothing on the screen
    // the chain may go on at once.
    if (due->rewardId.empty()) {
        story.FinishNarrative();
    } else if (map.canShowPreBoosterScreen) {
        // Its popup comes once the reward is on the disk, frames later: the chain waits for it.
        map.WhenPanelsClear([] {
            // Looked up again because the callback may run after this step has returned. If the
            // map is gone by then, nothing is claimed and the scene stays due.
            if (const auto map = flow::WorldMapStateManager::Instance()) {
                NarrativeDataController::Me().FinishNarrative(map->ShowLater());
            }
        });
        return flow::AutoPopupResult::Shown;
    }
    // Also reached when there is a reward but the map cannot show it now. Nothing has been booked
    // in that case, so the scene is still due the next time the chain runs.
    return flow::AutoPopupResult::Pass;
});

}  // namespace

const std::vector<NarrativeData>& NarrativeDataController::StoryOf(Place restaurant) {
    // The cache is keyed by the id inside the loaded config, so that id has to match the number in
    // the path. If loading throws, the assignment does not happen and the previous world stays in
    // place.
    if (worldData.worldId != restaurant.world) {
        worldData = persistence::LoadConfigFromResources<WorldData>(
            Format("ConfigSOs/NarrativeData/W{0}", restaurant.world));
    }
    // The function returns a reference, so the empty answer needs an object that outlives the
    // call.
    static const std::vector<NarrativeData> none;
    const auto& all = worldData.restaurantData;
    const auto found = std::ranges::find(all, restaurant.position, &RestaurantData::restaurantId);
    return found == all.end() ? none : found->narrativeData;
}

std::optional<NarrativeData> NarrativeDataController::GetCurrentNarrativeData() {
    const Place current = Place::Current();
    // The stored narrative id has caught up with the level, so this level's scene has been dealt
    // with.
    if (current.NarrativeId() >= current.Level()) return std::nullopt;
    try {
        const std::vector<NarrativeData>& story = StoryOf(current);
        // The match is exact: at level 6 it looks for a scene with trigger level 5, and one with
        // trigger level 4 is not picked up. The result is copied out, so it survives a later
        // reload of `worldData`.
        const auto due =
            std::ranges::find(story, current.Level() - 1, &NarrativeData::triggerLevel);
        if (due != story.end()) return *due;
    } catch (const std::exception& error) {
        // A story that cannot be read counts as no scene due, so the map's chain goes on without
        // it.
        Log::Warning("Narrative", Format("There was an exception thrown while getting current "
                                         "narrative data. The exception is as follows: \n{0}",
                                         error.what()));
    }
    return std::nullopt;
}

void NarrativeDataController::OpenNarrative() {
    NarrationDataResolver::Me().NarrationDataController = this;
    NarrationDataResolver::Me().NeedBackground = true;
    flow::Raise(*this, kOpenNarrativeEvent);
}

// For a scene from another source, over a veil instead of the restaurant. The resolver keeps a
// bare pointer, so `source` has to outlive the screen: it is used again on closing, for
// `OnNarrationClosed`.
void TellStory(const Component& from, INarrationDataController& source) {
    NarrationDataResolver::Me().NarrationDataController = &source;
    NarrationDataResolver::Me().NeedBackground = false;
    flow::Raise(from, kOpenNarrativeEvent);
}

void NarrativeDataController::FinishNarrative(const flow::LaterShow& later) {
    const auto due = GetCurrentNarrativeData();
    if (!due) return;
    // Taken now, because once the scene is marked as seen a new lookup in `Report` would no longer
    // find it.
    const bool hasReward = !due->rewardId.empty();
    economy::Run({.name = "story_scene",
                  .Execute =
                      [&] {
                          // This lambda refers to the locals, so it has to run before
                          // `FinishNarrative` returns. `Report` and `Refused` may come later and
                          // hold copies.
                          if (hasReward) {
                              economy::ClaimRewards({.rewardId = due->rewardId,
                                                     .source = kRewardSource,
                                                     .subSource = kRewardSubSource});
                          }
                          // In the same run as the claim, so that reward and progress are booked
                          // together. Without it the scene would still be due and its reward could
                          // be claimed again.
                          level::LevelProgressManager::SetNarrativeId();
                      },
                  .Report =
                      [self = Ref(this), hasReward, later] {
                          // Sent for scenes without a reward too, since the progress has changed
                          // either way.
                          economy::NarrativeProgressSignal::Get()->Invoke();
                          if (!hasReward || !self) return;
                          later.Show([&] { flow::Raise(*self, economy::kShowRewardsEvent); });
                      },
                  .Refused = [later] { later.LetGo(); }});
}

NarrativeDataController::Milestones NarrativeDataController::GetMilestoneData(Place restaurant) {
    Milestones milestones;
    for (const NarrativeData& scene : StoryOf(restaurant)) {
        // Scenes without a reward become milestones as well, with an empty reward id.
        milestones.push_back({scene.triggerLevel, scene.rewardId});
    }
    return milestones;
}

bool NarrativeDataController::IsNarrativeFinishedForRestaurant(Place restaurant) {
    const std::vector<NarrativeData>& story = StoryOf(restaurant);
    // A restaurant without a story counts as finished; the test also keeps `back()` from an empty
    // vector.
    return story.empty() || restaurant.NarrativeId() > story.back().triggerLevel + 1;
}

namespace {

/// Of the first milestone at or above a level, or else of the last.
int GetMilestoneIndex(int level, const std::vector<worldmap::MilestoneData>& milestones) {
    // With milestones at 5, 10 and 15, level 10 gives index 1, level 11 gives 2, and level 20
    // finds none and is held at 2. The list has to be in ascending order and not empty, or the
    // result would be -1.
    const auto ahead = std::ranges::find_if(milestones, [&](auto& m) { return m.level >= level; });
    return static_cast<int>(std::min(ahead - milestones.begin(), std::ssize(milestones) - 1));
}

}  // namespace

// Cuts out the few milestones around the one the player is heading for. With ten of them, index 0
// or 1 gives 0 to 3, index 4 gives 2 to 6, index 7 gives 6 to 9, and index 8 or 9 gives 7 to 9.
worldmap::SurroundingMilestoneDetails SurroundingMilestones(
    int level, const std::vector<worldmap::MilestoneData>& all) {
    if (all.empty()) return {};
    const int count = static_cast<int>(all.size());
    const int index = GetMilestoneIndex(level, all);
    worldmap::SurroundingMilestoneDetails window{{}, all[index].level};
    window.isFirst = index <= 1;
    // `isFirst` wins in short lists. An index of 2 or more here means at least three milestones,
    // so `count - 3` below cannot go negative.
    window.isLast_3 = !window.isFirst && index >= count - 2;
    window.isLast_4 = !window.isFirst && index == count - 3;
    const int first = window.isFirst    ? 0
                      : window.isLast_3 ? count - 3
                      : window.isLast_4 ? count - 4
                                        : index - 2;
    const int end = window.isFirst ? 4 : index + 3;
    // The end is clamped because the window may reach past the list: two milestones with `isFirst`
    // ask for four and get two.
    window.Milestones.assign(all.begin() + first, all.begin() + std::min(end, count));
    return window;
}

std::vector<worldmap::MilestoneData> StoryMilestones(Place restaurant) {
    return NarrativeDataController::Me().GetMilestoneData(restaurant);
}

bool IsStoryFinished(Place restaurant) {
    return NarrativeDataController::Me().IsNarrativeFinishedForRestaurant(restaurant);
}

// True as well for a scene that has a reward but no lines.
bool IsStoryDue() { return NarrativeDataController::Me().GetCurrentNarrativeData().has_value(); }

// Does not check that a scene is due: if none is, `NarrationHandler::Start` closes the screen
// again at once.
void TellDueStory() { NarrativeDataController::Me().OpenNarrative(); }

}  // namespace corvane::tutorials
