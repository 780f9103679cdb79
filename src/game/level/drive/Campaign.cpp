// A player who never pays.

#include <fmt/core.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include "game/core/drive/CampaignBreak.h"
#include "game/core/drive/CampaignTurn.h"
#include "game/core/drive/Command.h"
#include "game/core/drive/Driver.h"
#include "game/core/drive/Tutorials.h"
#include "game/core/level/LevelMode.h"
#include "game/core/level/LevelScoreDataSO.h"
#include "game/core/states/WorldMapStateManager.h"
#include "game/core/upgrades/Upgrades.h"
#include "game/flow/public/FlowGraph.h"
#include "game/persistence/economy/LifeSystem.h"
#include "game/persistence/economy/Wallet.h"
#include "game/persistence/worldmap/MapProgress.h"

namespace corvane::drive {

namespace {

const flow::State kUpgradeMartState{"UpgradeMart"};

using upgrades::UpgradeItem;
using worldmap::Place;

constexpr int kMostTriesPerLevel = 8;
constexpr double kLookAgainSeconds = 0.25;
constexpr double kLongestWayToLevel = 60;
constexpr double kSecondsPerBreak = 600;
/// After it opens and after a sale, the shop celebrates and scrolls by itself.
constexpr double kSecondsToSettle = 3;
constexpr float kDragPixels = 120;
/// A player plays so many levels a day, closes the game and comes back the next morning.
constexpr int kLevelsPerDay = 20;
constexpr int kMorningHour = 9;
constexpr char kResumeCampaign[] = "campaign 0";

/// What the process holds in memory now, as opposed to the most it ever held.
long MegabytesInUse() {
    long pages = 0;
    long resident = 0;
    if (std::FILE* file = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(file, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(file);
    }
    return resident * sysconf(_SC_PAGESIZE) / (1024 * 1024);
}

unsigned Gems() { return economy::Balance(persistence::CurrencyTypes::PremiumCurrency); }

/// The cheapest upgrade that the player can pay for, or null.
Shared<UpgradeItem> NextPurchase() {
    auto items = upgrades::CurrentUpgradeItems();
    std::erase_if(items, [](const auto& item) {
        return item->unlockLevel > Place::Current().Level() || item->IsMaxLevel() ||
               item->IsInDelivery() ||
               std::cmp_greater(item->Next().coins, economy::CurrentCoins()) ||
               std::cmp_greater(item->Next().gems, Gems());
    });
    if (items.empty()) return {};
    return std::ranges::min(items, {}, [](const auto& item) { return item->Next().coins; });
}

/// Drags the shop's list, by whichever card is in reach, until this item's card is.
void ScrollTo(Driver& driver, const Shared<UpgradeItem>& wanted) {
    const auto pointOf = [](const auto& item) { return Sight::TapPoint("card" + item->id); };
    const auto items = upgrades::CurrentUpgradeItems();
    for (std::size_t drags = 0; drags < items.size() && !pointOf(wanted); ++drags) {
        const auto held = std::ranges::find_if(items, [&](auto& it) { return !!pointOf(it); });
        if (held != items.end()) {
            const Vec2 from = *pointOf(*held);
            const bool isBelow = held < std::ranges::find(items, wanted);
            driver.Drag(from, from + Vec2(0, isBelow ? -kDragPixels : kDragPixels));
        }
        driver.Wait(1);
    }
}

void Buy(Driver& driver, const Shared<UpgradeItem>& item) {
    const int level = item->currentUpgrade;
    ScrollTo(driver, item);
    driver.Tap("card" + item->id);
    driver.Wait(kLookAgainSeconds);
    driver.Tap("buyButton");
    driver.Require([&] { return item->IsInDelivery() || item->currentUpgrade > level; },
                   item->id + " could not be bought");
}

void Shop(Driver& driver) {
    while (const auto item = NextPurchase()) {
        if (!flow::IsStateActive(kUpgradeMartState)) {
            // A lesson may have opened over the map since it was last idle.
            if (!flow::IsStateActive(flow::WorldMapStateManager::kState))
                Command::Run(driver, "map");
            driver.Tap("btnUpgrade");
        }
        driver.Wait(kSecondsToSettle);
        Buy(driver, item);
    }
    Command::Run(driver, "map");
}

/// Puts the phone away until there is a life, and every delivery has come. Out of lives, it
/// first plays what features offer to play without them.
void TakeABreak(Driver& driver) {
    if (!economy::LifeSystem::Me().CanPlay() && CampaignBreak::PlayAny(driver)) {
        Command::Run(driver, "map");
    }
    while (!economy::LifeSystem::Me().CanPlay() || !upgrades::UpgradesInDelivery().empty()) {
        driver.Suspend(kSecondsPerBreak);
        driver.Wait(1);
        Command::Run(driver, "map");
    }
}

void StartLevel(Driver& driver) {
    // A feature's turn may end while the map still plays something that holds taps.
    Command::Run(driver, "map");
    driver.Tap("btnPlay");
    const double deadline = Clock::RealTime() + kLongestWayToLevel;
    while (!flow::IsStateActive(level::kGameplayState)) {
        if (Clock::RealTime() > deadline) throw Failure("the level did not start");
        if (!FollowTutorial(driver)) driver.TryTap("btnStart");
        driver.Wait(kLookAgainSeconds);
    }
}

/// Plays the next level, and prints a line about it.
bool WinLevel(Driver& driver) {
    const std::string name = Format("{0} {1}", Place::Current().Label(), Place::Current().Level());
    const std::string purse = Format("{0} coins, {1} gems", economy::CurrentCoins(), Gems());
    const int wins = driver.progress.levelsWon;
    StartLevel(driver);
    const Progress::FrameTimes before = driver.progress.frameTimes;
    Command::Run(driver, "autoplay");
    const double busiest = driver.progress.FrameMillisecondsSince(before, 0.99);
    driver.progress.busiestLevelMilliseconds =
        std::max(driver.progress.busiestLevelMilliseconds, busiest);
    const bool isWon = driver.progress.levelsWon > wins;
    const auto goal = Resources::Only<level::LevelScoreDataSO>()->levelMainGoalResultData.value();
    fmt::print("{}: {} with {} of {} {} (began with {}; {} MB in use; p99 {:.2f} ms)\n", name,
               isWon ? "won" : "lost", goal.score, goal.target, EnumName(goal.mainGoalType), purse,
               MegabytesInUse(), busiest);
    return isWon;
}

/// Closes the game for the night; the next launch goes on with the campaign.
[[noreturn]] void ComeBackTomorrow(Driver& driver) {
    const DateTime now = Clock::UtcNow();
    const DateTime morning =
        now.Date() + TimeSpan::FromDays(1) + TimeSpan::FromSeconds(kMorningHour * 3600.0);
    driver.Suspend((morning - now).TotalSeconds());
    std::ranges::copy(std::string_view(kResumeCampaign), driver.progress.resume.begin());
    driver.Restart();
}

/// "campaign N" goes on until N more levels are won, over as many days as that takes.
void Campaign(Driver& driver, const Arguments& arguments) {
    Progress& progress = driver.progress;
    const bool isNewDay = progress.campaignGoal > 0;
    if (!isNewDay)
        progress.campaignGoal = progress.levelsWon + static_cast<int>(arguments.Number(0));
    const int wins = progress.campaignGoal;
    const int winsBeforeToday = progress.levelsWon;
    Command::Run(driver, "map");
    // Back in the morning, the player first plays what features offer for the day.
    if (isNewDay && CampaignBreak::PlayAny(driver)) Command::Run(driver, "map");
    int tries = 0;
    for (; progress.levelsWon < wins; Command::Run(driver, "map")) {
        if (progress.levelsWon - winsBeforeToday >= kLevelsPerDay) ComeBackTomorrow(driver);
        if (++tries > kMostTriesPerLevel) throw Failure("this level cannot be won");
        Shop(driver);
        // A feature's turn may pay a life, so a player out of them takes the break first.
        TakeABreak(driver);
        CampaignTurn::TakeAll(driver);
        if (WinLevel(driver)) tries = 0;
    }
    progress.campaignGoal = 0;
}

const Command commands[] = {{"campaign", Campaign}};

}  // namespace

}  // namespace corvane::drive
