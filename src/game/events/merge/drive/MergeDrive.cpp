// The merge event in the driver: tokens as a level of the board would pay them, the end of the
// event now, the stickers the book unlocks, the way back to the map, and its turns in the
// campaign: its levels, and its rewards.

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/input/EventSystem.h"
#include "engine/scene/Scenes.h"
#include "game/core/drive/CampaignTurn.h"
#include "game/core/drive/ChainClaim.h"
#include "game/core/drive/Command.h"
#include "game/core/drive/Driver.h"
#include "game/core/drive/Sight.h"
#include "game/core/drive/Tutorials.h"
#include "game/core/drive/WayToMap.h"
#include "game/core/states/StateEvent.h"
#include "game/events/merge/adapter/MergeEventAdapter.h"
#include "game/events/merge/adapter/Resources.h"
#include "game/events/merge/adapter/Screens.h"
#include "game/events/merge/board/BoardSignals.h"
#include "game/events/merge/level/MergeLevel.h"

namespace corvane::drive {

namespace {

using merge::MergeEventAdapter;

constexpr double kSettle = 1;
constexpr double kLongestWayIn = 60;

MergeEventAdapter& Adapter() { return MergeEventAdapter::Me(); }

merge::MergeEvent& Current() {
    merge::MergeEvent* current = Adapter().CurrentEvent();
    if (!current) throw Failure("no merge event runs");
    return *current;
}

/// "merge tokens N": the event's tokens grow as a won level would grow them, and the hub, if it
/// is open, shows them arrive.
void AddTokens(Driver&, const Arguments& arguments) {
    const auto tokens = static_cast<long long>(arguments.Number(0));
    merge::MergeEvent& current = Current();
    auto& score = Adapter().LevelScoreInfo();
    score.previousToken = current.token;
    score.tokenEarned = tokens;
    current.CollectToken(tokens);
    Adapter().SaveProgression(false);
    if (merge::IsMergeScreenOpen() && flow::IsStateActive(merge::kMergeEventState)) {
        merge::ShowScreen(merge::EventScreen::EventHub);
    }
}

/// "merge spend N": the basket takes N energy, as N taps of it would.
void SpendEnergy(Driver&, const Arguments& arguments) {
    const auto count = static_cast<std::uint32_t>(arguments.Number(0));
    for (std::uint32_t i = 0; i < count; ++i) {
        if (!Adapter().ConsumeEnergy(1)) throw Failure("the event's energy ran out");
    }
}

/// "merge end": the running event's time is up now.
void EndNow(Driver&, const Arguments&) {
    merge::MergeEvent& current = Current();
    const auto now = merge::EventNowSeconds();
    const merge::EventMeta* meta = Adapter().CurrentEventMeta();
    if (current.eventExtendedOn > 0) {
        current.eventExtendedOn = now - current.eventExtensionMinutes * 60;
    } else if (meta) {
        current.eventStartedOn = now - meta->duration * 60;
    }
    Adapter().SaveProgression(true);
    Fire<merge::CheckForEventExpireSignal>();
    // The hub looks at the time as it opens.
    if (merge::IsMergeScreenOpen() && flow::IsStateActive(merge::kMergeEventState)) {
        merge::ShowScreen(merge::EventScreen::EventHub);
    }
}

/// "merge seen": a player who has been shown the event's lessons at its icon, intro, hub and
/// book, and needs them again only for the next event. The board's own lesson still plays, and
/// the hub no longer waits for it.
void MarkSeen(Driver&, const Arguments&) {
    auto& data = Adapter().EventData();
    data.iconFTUECompleted = true;
    data.announcementPopupFTUECompleted = true;
    data.isFtueRunning = false;
    int last = data.completedFtueId;
    if (const merge::EventCoreData* content = merge::ResourcesManager::Me().Data()) {
        for (const auto& step : content->rootFtueSteps) last = std::max(last, step.id);
    }
    data.completedFtueId = static_cast<std::uint8_t>(last);
    Adapter().SaveProgression(false);
}

/// "expect book unlocks N": so many stickers on the sticker book's open pages have played their
/// unlock since the pages were shown.
void ExpectBookUnlocks(Driver&, const Arguments& arguments) {
    const auto expected = static_cast<long>(arguments.Number(0));
    const auto animators = engine::FindObjectsOfType<engine::Animator>();
    const long played = std::ranges::count_if(animators, [](const Ref<engine::Animator>& each) {
        return each->Object()->Name().starts_with("book") && each->CurrentState() == "Unlock";
    });
    if (played != expected) throw Failure(Format("{0} stickers played their unlock", played));
}

const Command commands[] = {{"merge tokens", AddTokens},
                            {"merge spend", SpendEnergy},
                            {"merge end", EndNow},
                            {"merge seen", MarkSeen},
                            {"expect book unlocks", ExpectBookUnlocks}};

/// The guide's word on the event's screens is tapped on, and what her hand points at is tapped,
/// as a player would.
bool FollowScreenLesson(Driver& driver) {
    if (driver.TryTap("onboarding/tapToContinue")) return true;
    const Ref<GameObject> pointedAt = merge::LessonHandTarget();
    if (!pointedAt) return false;
    const auto point = EventSystem::TapPointOf(pointedAt);
    if (point) driver.TapAt(*point);
    return point.has_value();
}

/// The hub leads back to the map by its close button; the end of an event by its own buttons.
/// While the event's lesson runs the close is deaf: the way out is through the lesson's level.
const WayToMap leaveEvent([](Driver& driver) {
    if (!merge::IsMergeScreenOpen() || merge::MergeLevel()) return false;
    for (const char* button : {"btnCollect", "btnGiveUp", "btnGotIt", "btnGoTo", "btnOkay"}) {
        if (driver.TryTap(button)) return true;
    }
    if (FollowScreenLesson(driver)) return true;
    if (Adapter().EventData().isFtueRunning) return driver.TryTap("btnPlay");
    return driver.TryTap("btnClose");
});

/// Out of a level: home from its result, or pause it and leave; a lesson is played through.
const WayToMap leaveLevel([](Driver& driver) {
    const merge::IMergeLevel* level = merge::MergeLevel();
    if (!flow::IsStateActive(merge::kMergeEventState) || !level) return false;
    // The lesson holds every other button: the way out is through it.
    if (level->IsFtueRunning() && level->State() == merge::LevelState::Playing) {
        Command::Run(driver, "autoplay");
        return true;
    }
    for (const char* button : {"btnHome", "btnLeave", "btnQuit", "btnClose", "btnPause"}) {
        if (driver.TryTap(button)) return true;
    }
    return false;
});

bool IsShowing(Driver& driver, const char* name) {
    return driver.WaitUntil([name] { return Sight::TapPoint(name).has_value(); }, kSettle * 3);
}

/// From the map into the event's hub, through its intro and info the first time.
void EnterEvent(Driver& driver) {
    driver.Tap("btnMergeEvent");
    const double deadline = Clock::RealTime() + kLongestWayIn;
    // The hub is open once the book or, while the guide points at it, Play can be tapped.
    while (!flow::IsStateActive(merge::kMergeEventState) ||
           (!Sight::TapPoint("btnScrapbook") && !Sight::TapPoint("btnPlay"))) {
        if (Clock::RealTime() > deadline) throw Failure("the merge event did not open");
        if (flow::IsStateActive(merge::kMergeEventState) &&
            driver.TryTap("onboarding/tapToContinue")) {
            continue;
        }
        if (FollowTutorial(driver)) continue;  // the guide at the intro's way in
        if (!driver.TryTap("btnGoTo") && !driver.TryTap("btnGotIt")) driver.Wait(0.25);
    }
}

/// Claims every reward of the hub that waits, as a player would, and counts them.
int ClaimAll(Driver& driver) {
    int claims = 0;
    const merge::EventMeta* meta = Adapter().CurrentEventMeta();
    if (!meta) return 0;
    for (const auto& reward : meta->rewards.milestones) {
        if (Current().GetMilestoneStatus(reward.id) != merge::RewardStatus::Unclaimed) continue;
        if (driver.TryTap(Format("milestone{0}/btnClaim", reward.id))) ++claims;
        driver.Wait(0.3);
    }
    for (const auto& sticker : meta->rewards.special) {
        if (Current().GetStickerStatus(sticker.id) != merge::RewardStatus::Unclaimed) continue;
        if (driver.TryTap(Format("sticker{0}/btnClaim", sticker.id))) ++claims;
        driver.Wait(0.3);
    }
    return claims;
}

/// On the map, while an event runs, the player goes in, takes what the tokens have reached, and
/// comes out.
const CampaignTurn visitEvent([](Driver& driver) {
    auto& adapter = Adapter();
    const merge::MergeEvent* current = adapter.CurrentEvent();
    if (!current || !adapter.IsUnlocked() || !adapter.EventData().contentUnlockShown ||
        current->eventEndsOn <= merge::EventNowSeconds()) {
        return;
    }
    const bool hasUnclaimed = adapter.GetUnclaimedRewardCount() > 0 || !current->isIntroShowed;
    if (!hasUnclaimed || !IsShowing(driver, "btnMergeEvent")) return;
    EnterEvent(driver);
    driver.Wait(kSettle);
    ++driver.progress.Count("merge_visits");
    driver.progress.Count("merge_claims") += ClaimAll(driver);
    Command::Run(driver, "map");
});

/// Energy that a level of the event takes, about: two basket taps a dish, and some to spare.
constexpr std::uint32_t kEnergyForALevel = 20;

bool CanPlayALevel() {
    auto& adapter = Adapter();
    const merge::MergeEvent* current = adapter.CurrentEvent();
    return current && adapter.IsUnlocked() && adapter.EventData().contentUnlockShown &&
           current->eventEndsOn > merge::EventNowSeconds() && adapter.IsLevelsPendingToPlay() &&
           adapter.EnergyBalance() >= kEnergyForALevel;
}

/// Plays the hub's next level to its end; the way to the map then turns a revive down.
void PlayLevel(Driver& driver) {
    driver.Tap("btnPlay");
    driver.Require(
        [] {
            return merge::MergeLevel() &&
                   merge::MergeLevel()->State() == merge::LevelState::Playing;
        },
        "the merge level did not start");
    Command::Run(driver, "autoplay");
}

/// On the map, while an event has levels left and energy for one, the player goes in and plays
/// one as a player who never pays would.
const CampaignTurn playLevels([](Driver& driver) {
    if (!CanPlayALevel() || !IsShowing(driver, "btnMergeEvent")) return;
    EnterEvent(driver);
    PlayLevel(driver);
    Command::Run(driver, "map");
});

/// The event ended while the player was away, with a milestone that its tokens reached untaken.
const ChainClaim eventOver("MergePopup",
                           {"skip 200000", "map", "merge seen", "merge tokens 30", "merge end",
                            "play W1R1 6", "autoplay"},
                           "btnCollect");

}  // namespace

}  // namespace corvane::drive
