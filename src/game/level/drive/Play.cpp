// The shortcut to any level.

#include <cstdio>

#include "game/content/public/DownloadSignals.h"
#include "game/content/public/LabelDownload.h"
#include "game/core/drive/Command.h"
#include "game/core/drive/Driver.h"
#include "game/core/drive/Tutorials.h"
#include "game/core/level/LevelMode.h"
#include "game/core/states/OnTop.h"
#include "game/core/states/StateEvent.h"
#include "game/core/states/WorldMapStateManager.h"
#include "game/core/upgrades/IUpgradeItems.h"
#include "game/flow/public/FlowGraph.h"
#include "game/level/data/LevelDataLoader.h"
#include "game/level/public/LevelEvents.h"
#include "game/persistence/level/LevelProgressManager.h"
#include "game/persistence/records/GameData.h"
#include "game/persistence/worldmap/MapProgress.h"
#include "platform/http/Network.h"

namespace corvane::drive {

namespace {

const flow::State kTutorialLevelState{"TutorialLevel"};

using level::LevelProgressManager;
using persistence::gameDataRecord;
using worldmap::Place;

constexpr double kLongestLoading = 90;

/// As if their stories had been played long ago, so that the map has nothing to celebrate.
void FinishRestaurantsBefore(const Place& place) {
    auto& levels = gameDataRecord->levelProgressData;
    for (unsigned id = 1; id < place.Id(); ++id) {
        const Place done = Place::WithId(id);
        const auto next = worldmap::Table()->GetNextRestaurant(done.world, done.position);
        const int level = std::max(done.Level(), next.restaurant->TargetLevelToUnlock + 1);
        levels.SetLevel(done.world, done.position, level).completedAllLevels = true;
        levels.SetNarrativeId(done.world, done.position, level + 1);
        done.SetShownLevel(level);
    }
    auto& newestWorld = gameDataRecord->progress.lastUnlockedWorld;
    newestWorld = std::max(newestWorld, place.world);
}

void DownloadWorld(Driver& driver, unsigned world) {
    const std::string label = content::WorldLabel(world);
    if (content::IsDownloaded(label) || !platform::Network::IsReachable()) return;
    content::DownloadAddressableAsset(label, {});
    driver.Require([&] { return content::IsDownloaded(label); }, label + " was not downloaded",
                   kLongestLoading);
}

bool HasDownloadFailed() { return content::HasForceDownloadFailed(); }

void GrantAllUpgrades() {
    for (const auto& listed : level::LevelDataLoader::Me().UpgradeItemsData()) {
        const auto item = upgrades::FindUpgradeItem(listed.id);
        if (!item || item->unlockLevel > Place::Current().Level()) continue;
        item->currentUpgrade = item->MaxLevel();
        item->currentState = upgrades::UpgradeState::FullyUpgraded;
    }
}

/// "play W1R2 5" sets the player's progress to that level and starts it, from wherever the game is.
/// "play W1R2 20 upgraded" also takes all that is open by then to its last upgrade.
void JumpToLevel(Driver& driver, const Arguments& arguments) {
    Place place;
    const int read =
        std::sscanf(arguments.Word(0).c_str(), "W%uR%u", &place.world, &place.position);
    if (read != 2 || place.Id() == 0) throw Failure("name a restaurant like W1R2");
    const bool isUpgraded = arguments.Count() > 2;
    if (isUpgraded && arguments.Word(2) != "upgraded") throw Failure("say 'upgraded' or nothing");

    // A level can only be set up once the game has started up, which the map proves.
    if (!flow::WorldMapStateManager::Instance()) Command::Run(driver, "map");
    DownloadWorld(driver, place.world);
    FinishRestaurantsBefore(place);
    LevelProgressManager::UpdateRestaurant(place.world, place.position, true);
    LevelProgressManager::SetLevel(arguments.Number(1));
    place.SetShownLevel(place.Level());
    if (isUpgraded) GrantAllUpgrades();
    flow::Raise(level::kStartLevelEvent);
}

/// Goes through the level's tutorial, if it has one. If the restaurant cannot be fetched, it stops
/// at the offer to try again.
void Play(Driver& driver, const Arguments& arguments) {
    JumpToLevel(driver, arguments);
    const auto hasStarted = [&] {
        FollowTutorial(driver);
        return flow::IsStateActive(level::kGameplayState) || HasDownloadFailed();
    };
    driver.Require(hasStarted, "the level did not start", kLongestLoading);
}

/// "learn W1R1 5" is the same, but stops where the level's tutorial begins.
void Learn(Driver& driver, const Arguments& arguments) {
    JumpToLevel(driver, arguments);
    driver.Require([] { return flow::IsStateActive(kTutorialLevelState); }, "no tutorial began",
                   kLongestLoading);
}

const Command commands[] = {{"play", Play}, {"learn", Learn}};

}  // namespace

}  // namespace corvane::drive
