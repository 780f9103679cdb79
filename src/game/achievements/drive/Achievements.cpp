// The player's hands on the achievements screen.

#include "game/achievements/Achievements.h"
#include "game/core/Core.h"
#include "game/core/drive/CampaignTurn.h"
#include "game/core/drive/Command.h"
#include "game/core/drive/Driver.h"
#include "game/core/states/StateEvent.h"
#include "game/persistence/economy/RewardCatalogue.h"
#include "game/persistence/economy/Wallet.h"
#include "game/persistence/worldmap/MapProgress.h"

namespace corvane::drive {

namespace {

const flow::State kAchievementsState{"Achievements"};

}  // namespace

namespace {

using achievements::AchievementDataManager;
using achievements::achievementRecord;

constexpr double kSecondsPerClaim = 0.4;
constexpr int kMostPages = 12;

/// Claims so far: milestones and segments.
int Claimed() {
    int claimed = 0;
    for (const auto& entry : achievementRecord->ProgressionJson.achivements) {
        claimed += entry.rewardsReceivedCount;
    }
    return claimed + static_cast<int>(achievementRecord->Segments.size());
}

bool HasSomethingToClaim() {
    const auto manager = AchievementDataManager::Me();
    if (manager->HasAnyPendingReward()) return true;
    return std::ranges::any_of(manager->SegmentMap().Segments(), [&](const auto& segment) {
        const worldmap::Place place{segment.WorldId, segment.RestaurantId};
        return !place.IsLocked() && manager->IsSegmentClaimable(segment);
    });
}

/// Taps every claim on the page shown; false when there was none.
bool ClaimOnPage(Driver& driver) {
    const auto manager = AchievementDataManager::Me();
    for (const int id : manager->Definitions().Ids()) {
        const auto* entry = manager->ProgressOf(id);
        if (!entry || !entry->IsRewardsPending()) continue;
        if (driver.TryTap(Format("achievement{0}/claimButton", id))) {
            driver.Wait(kSecondsPerClaim);
            return true;
        }
    }
    for (const auto& segment : manager->SegmentMap().Segments()) {
        if (manager->IsSegmentClaimable(segment) && driver.TryTap("segmentClaimButton")) {
            driver.Wait(kSecondsPerClaim);
            return !manager->IsSegmentClaimable(segment);
        }
    }
    return false;
}

/// Opens the achievements from the map and claims all that is finished, following the arrows.
void ClaimAll(Driver& driver) {
    if (!HasSomethingToClaim()) return;
    const int before = Claimed();
    if (!flow::IsStateActive(kAchievementsState)) driver.Tap("btnAchievements");
    driver.Require([] { return flow::IsStateActive(kAchievementsState); },
                   "no achievements screen");
    driver.Wait(1);
    for (int pages = 0; pages < kMostPages;) {
        if (ClaimOnPage(driver)) continue;
        if (Sight::Shows("nextArrow")) {
            driver.Tap("btnRight");
        } else if (Sight::Shows("prevArrow")) {
            driver.Tap("btnLeft");
        } else {
            break;
        }
        driver.Wait(kSecondsPerClaim);
        ++pages;
    }
    driver.Tap("btnClose");
    driver.Require([] { return !flow::IsStateQueued(kAchievementsState); },
                   "the screen stays open");
    driver.progress.Count("achievements_claimed") += Claimed() - before;
}

/// "achievements finish W1R2": every achievement of that restaurant reaches its last milestone, as
/// if it had been played there for long.
void Finish(Driver&, const Arguments& arguments) {
    const auto manager = AchievementDataManager::Me();
    const std::string& label = arguments.Word(0);
    for (const auto& segment : manager->SegmentMap().Segments()) {
        if (Format("W{0}R{1}", segment.WorldId, segment.RestaurantId) != label) continue;
        for (const int id : segment.AchievementsInThisSegment) {
            for (const auto& milestone : manager->Definitions().Find(id)->milestones) {
                manager->ProgressAchievements({id}, milestone.MilestoneCondition);
            }
        }
        return manager->Save();
    }
    throw Failure("no restaurant " + label + " has achievements");
}

/// The gems that claims of achievements and segments have paid so far.
int GemsFromClaims() {
    const auto manager = AchievementDataManager::Me();
    const auto gemsOf = [](const std::string& rewardId) {
        int gems = 0;
        for (const auto& reward : economy::RewardsOf(rewardId)) {
            if (reward.type == economy::RewardType::PremiumCurrency) gems += reward.Quantity;
        }
        return gems;
    };
    int gems = 0;
    for (const auto& entry : achievementRecord->ProgressionJson.achivements) {
        const auto* definition = manager->Definitions().Find(entry.achievementID);
        for (int claim = 1; definition && claim <= entry.rewardsReceivedCount; ++claim) {
            gems += gemsOf(definition->GetRewardAtMilestone(entry.IsInfinite() ? 1 : claim));
        }
    }
    for (const auto& claimed : achievementRecord->Segments) {
        if (const auto* segment = manager->SegmentMap().Find(claimed.ID))
            gems += gemsOf(segment->RewardId);
    }
    return gems;
}

/// "expect gems besides achievements 30": the wallet holds so many gems more than its claims paid.
void ExpectGems(Driver& driver, const Arguments& arguments) {
    const auto wanted = static_cast<std::int64_t>(arguments.Number(0));
    const auto held = [] {
        return static_cast<std::int64_t>(
                   economy::Balance(persistence::CurrencyTypes::PremiumCurrency)) -
               GemsFromClaims();
    };
    driver.Require([&] { return held() == wanted; },
                   Format("the wallet holds {0} gems besides achievements", held()));
}

const CampaignTurn claimAll(ClaimAll);
const Command commands[] = {
    {"claim achievements", [](Driver& driver, const Arguments&) { ClaimAll(driver); }},
    {"achievements finish", Finish},
    {"expect gems besides achievements", ExpectGems},
};

}  // namespace

}  // namespace corvane::drive
