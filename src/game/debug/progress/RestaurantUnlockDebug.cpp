/*
 * Lets a developer choose a restaurant and rewrites the saved progress as if those before it were
 * completed. Awake lists the choices and starts at the current place; OnTap steps through them
 * and, on the set button, calls Jump and asks the game to quit. Jump completes the earlier
 * restaurants, then sets the target and the current place, and runs the unlock handlers last,
 * because they depend on what that progress has unlocked.
 */
#include "game/debug/progress/RestaurantUnlockDebug.h"

#include "engine/support/Boundary.h"
#include "game/core/debug/DebugProgress.h"
#include "game/core/ui/UI.h"
#include "game/debug/progress/ContentUnlockFTUEData.h"
#include "game/economy/public/Grant.h"
#include "game/level/public/FeatureUnlock.h"
#include "game/persistence/records/GameData.h"

namespace corvane::debug {

REGISTER(RestaurantUnlockDebug);
REGISTER(ContentUnlockFTUEData);

namespace {

using persistence::gameDataRecord;
using worldmap::Place;

/// Beyond every level: the last restaurant of all has no next one to open.
constexpr std::uint32_t kPastTheEnd = 65536;

// Level 1 is a restaurant just opened, so it alone is not marked as completed; UpdateProgress
// passes the higher levels of finished ones.
void CreateLevelProgressData(std::uint32_t world, std::uint32_t position, std::uint32_t level) {
    auto& entries = gameDataRecord->levelProgressData.levelProgressDetailsCollection;
    entries.push_back({.world = world,
                       .restaurant = position,
                       .level = level,
                       .currentNarrativeId = level,
                       .completedAllLevels = level != 1});
}

/// Completes a restaurant: its level passes the one that opens the next.
void UpdateProgress(const Place& done) {
    const auto next = worldmap::Table()->GetNextRestaurant(done.world, done.position);
    // If the next restaurant opens at level 20, this one is set to 21. The last restaurant has no
    // next and gets `kPastTheEnd`.
    const std::uint32_t level =
        next.restaurant ? static_cast<std::uint32_t>(next.restaurant->TargetLevelToUnlock) + 1
                        : kPastTheEnd;
    auto* entry =
        gameDataRecord->levelProgressData.GetRestaurantProgress(done.world, done.position);
    // An entry that exists is changed in place, so that a restaurant does not get a second one.
    if (!entry) {
        CreateLevelProgressData(done.world, done.position, level);
    } else {
        entry->completedAllLevels = true;
        entry->level = level;
        entry->currentNarrativeId = level;
    }
    done.SetShownLevel(static_cast<int>(level));
}

}  // namespace

void ContentUnlockFTUEData::Execute() const {
    for (const ContentUnlockData& entry : contentUnlockData) {
        const UnlockHandler* handler = UnlockHandler::Find(entry.configDataType);
        if (!handler) {
            Log::Warning("Debug", Format("No unlock handler is called {0}", entry.configDataType));
            continue;
        }
        // A handler's own test, if it has one, takes the place of the general rule for the
        // feature.
        const bool isUnlocked = handler->steps.isUnlocked
                                    ? handler->steps.isUnlocked()
                                    : level::IsFeatureUnlocked(entry.featureType);
        if (!isUnlocked) continue;
        Guard(entry.configDataType, [&] { handler->steps.execute(); });
    }
}

void ContentUnlockFTUEData::Check(ContentReport& report) {
    for (const ContentUnlockData& entry : contentUnlockData) {
        if (entry.configDataType.empty()) report.Error("an unlock entry names no handler");
    }
}

std::vector<Place> RestaurantUnlockDebug::Choices() {
    std::vector<Place> places;
    const auto table = worldmap::Table();
    // Worlds and positions both count from 1, with the last one included. A number without a world
    // in the table is passed over.
    for (std::uint32_t world = 1; world <= table->LastWorldToShow; ++world) {
        const auto* details = table->GetWorld(world);
        if (!details) continue;
        for (int position = 1; position <= details->RestaurantsCount(); ++position) {
            places.push_back({world, static_cast<unsigned>(position)});
        }
    }
    return places;
}

void RestaurantUnlockDebug::Jump(const Place& target, const ContentUnlockFTUEData& unlocks) {
    // The jump lands whole or not at all.
    economy::Run({.name = "debug_jump", .Execute = [&] {
                      // Stops short of the target: Id 4 completes 1, 2 and 3, and Id 1 completes
                      // none.
                      for (unsigned id = 1; id < target.Id(); ++id)
                          UpdateProgress(Place::WithId(id));
                      // An entry that the target already has keeps its level; only a missing one
                      // is made, at level 1.
                      if (!gameDataRecord->levelProgressData.GetRestaurantProgress(
                              target.world, target.position)) {
                          CreateLevelProgressData(target.world, target.position, 1);
                      }
                      auto& progress = gameDataRecord->progress;
                      progress.currentWorld = target.world;
                      progress.currentRestaurant = target.position;
                      progress.lastUnlockedWorld = target.world;
                      // This field takes the Id, which the loop above counts from 1, while
                      // `currentRestaurant` takes the position within the world.
                      progress.lastUnlockedRestaurant = target.Id();
                      gameDataRecord.Save();
                      target.SetShownLevel(target.Level());
                      unlocks.Execute();
                  }});
}

void RestaurantUnlockDebug::Awake() {
    ui::HearTaps(*this, {this, &RestaurantUnlockDebug::OnTap});
    choices = Choices();
    const auto at = std::ranges::find(choices, Place::Current());
    // A current place that is not among the choices falls back to the first.
    chosen = at == choices.end() ? 0 : static_cast<int>(at - choices.begin());
    ShowChoice();
}

void RestaurantUnlockDebug::ShowChoice() {
    restaurantLabel->SetText(choices.empty() ? "-" : choices[chosen].Label());
}

void RestaurantUnlockDebug::OnTap(Ref<ui::UIWidget> widget) {
    if (choices.empty()) return;
    const int count = static_cast<int>(choices.size());
    // Adding `count - 1` steps back without going negative: with 6 choices, index 0 goes to (0 +
    // 5) % 6 = 5.
    if (widget->Is(btnRestaurantPrev)) chosen = (chosen + count - 1) % count;
    if (widget->Is(btnRestaurantNext)) chosen = (chosen + 1) % count;
    ShowChoice();
    // The arrows only move the choice; nothing is written until the set button is tapped.
    if (!widget->Is(setButton)) return;
    Log::Info("Debug", "Jumping to " + choices[chosen].Label());
    Jump(choices[chosen], *contentUnlockFTUEData);
    Frame::RequestQuit();
}

}  // namespace corvane::debug
