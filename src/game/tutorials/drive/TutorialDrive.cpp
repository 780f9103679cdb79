// The commands that know the tutorials.

#include "game/core/drive/Tutorials.h"

#include "engine/input/EventSystem.h"
#include "engine/support/Preferences.h"
#include "engine/ui/Image.h"
#include "game/core/drive/Command.h"
#include "game/core/drive/Driver.h"
#include "game/core/drive/Sight.h"
#include "game/core/drive/WayToMap.h"
#include "game/core/level/LevelMode.h"
#include "game/core/tutorials/DueTutorials.h"
#include "game/core/tutorials/TutorialStatus.h"
#include "game/level/public/GameBoosterUnlockData.h"
#include "game/persistence/records/GameData.h"
#include "game/tutorials/lessons/LessonStateManager.h"
#include "game/tutorials/overlay/Highlight.h"
#include "game/tutorials/sequences/FTUELevelDataManager.h"

namespace corvane::drive {

namespace {

using namespace tutorials;

constexpr double kSecondsToRead = 0.7;
constexpr double kLongestTutorial = 120;
constexpr int kMostTapsInAGesture = 3;

bool IsTutorialShowing() {
    const auto isOnTop = [](const auto& manager) { return flow::IsStateActive(manager->State()); };
    return TutorialStatus::IsFTUERunning ||
           std::ranges::any_of(ObjectsOfType<TutorialStateManager>(), isOnTop);
}

/// A tutorial that another screen covers for now: a player closes that screen, then goes on.
bool IsTutorialCovered() {
    const auto isCovered = [](const auto& manager) {
        return flow::IsStateQueued(manager->State()) && !flow::IsStateActive(manager->State());
    };
    return std::ranges::any_of(ObjectsOfType<TutorialStateManager>(), isCovered);
}

/// Taps the bubble if it asks for that, or else under the hand. False if neither is there.
bool TapWhatIsAsked(Driver& driver) {
    driver.Wait(kSecondsToRead);
    if (driver.TryTap("GuideBubble/interactionReceiver")) return true;
    for (const auto& highlight : FindObjectsOfType<Highlight>()) {
        if (!highlight->Info().handTap) continue;
        // One that stays after a tap wants a double or a triple tap.
        for (int i = 0; i < kMostTapsInAGesture && highlight; ++i) {
            driver.TapAt(highlight->GetTransform()->WorldPosition());
        }
        return true;
    }
    return false;
}

/// "follow" does as the tutorial says to its end, "follow N" for so many taps.
void Follow(Driver& driver, const Arguments& arguments) {
    driver.Require(IsTutorialShowing, "no tutorial is showing");
    const double deadline = Clock::RealTime() + kLongestTutorial;
    auto tapsLeft = static_cast<int>(arguments.NumberOr(0, -1));
    while (tapsLeft != 0 && (IsTutorialShowing() || IsTutorialCovered())) {
        if (Clock::RealTime() > deadline) throw Failure("the tutorial does not end");
        if (!IsTutorialShowing()) {
            driver.Step();
            continue;
        }
        if (TapWhatIsAsked(driver)) --tapsLeft;
    }
}

/// The calendar's tutorial counts its steps; this many hides them all.
constexpr int kEveryCalendarStep = 65535;

/// "tutorials seen": a shortcut to a player who needs no teaching. A booster's starting stock
/// comes with its lesson, and "tutorials seen except boosters" keeps those.
void MarkAllSeen(Driver&, const Arguments& arguments) {
    for (const char* key : {kPlayButtonPref, kContinuePref, kUpgradeMartPref, kHardLevelPref,
                            kBurntFoodPref, kTrashFoodPref, kTrashPlatePref}) {
        Preferences::SetInt(key, 1);
    }
    Preferences::SetInt(kLoyalCustomerCountPref, kMaxLoyalCustomerCount);
    persistence::gameDataRecord->kvrFtueIndex = kEveryCalendarStep;
    persistence::gameDataRecord.Save();
    for (const FTUELevelData& entry : FTUELevelDataManager::Get()->ftueLevelDatas) {
        Preferences::SetInt(FTUELevelDataManager::GetFTUEPref(entry.restaurantID, entry.level), 1);
    }
    TutorialsSeen::MarkAll();
    if (arguments.Count() > 0) {
        if (arguments.Rest() != "except boosters")
            throw Failure("say 'except boosters' or nothing");
        return;
    }
    for (const auto& booster :
         Resources::Only<level::GameBoosterUnlockData>()->boosterLevelUnlockDataArray) {
        Preferences::SetInt(booster.ftuePlayerPref, 1);
    }
}

bool TakeOneStep(Driver& driver) {
    if (!IsTutorialShowing()) return false;
    TapWhatIsAsked(driver);
    return true;
}

const TutorialGuide guide(TakeOneStep);
const WayToMap followTutorial(TakeOneStep);

// A tutorial level has no way out but its end.
const WayToMap playTutorialLevel([](Driver& driver) {
    if (!TutorialStatus::isFTUELevel || !flow::IsStateActive(level::kGameplayState)) return false;
    Command::Run(driver, "autoplay");
    return true;
});

const Sight::Probe tutorial([](std::string_view name) {
    return name == "Tutorial" && IsTutorialShowing();
});

/// "expect beside A B…": the guide's bubble is showing and leaves each of them in full sight.
void ExpectBeside(Driver& driver, const Arguments& arguments) {
    driver.Wait(kSecondsToRead);
    auto bubbles = Sight::Named("GuideBubble/dialogueParent");
    if (bubbles.empty()) bubbles = Sight::Named("onboarding/guide");  // the merge event's own
    if (bubbles.empty()) throw Failure("the guide's bubble is not showing");
    Rect bubble;
    for (const auto& image : bubbles.front()->GetComponentsInChildren<Image>()) {
        const Rect rect = EventSystem::ScreenRectOf(image->Object());
        bubble = bubble.IsEmpty() ? rect : bubble.Union(rect);
    }
    for (const std::string& name : Split(arguments.Rest(), ' ')) {
        const auto found = Sight::Named(name);
        const auto shown = std::ranges::find_if(found, &Sight::IsVisible);
        if (shown == found.end()) throw Failure(name + " is not showing");
        if (EventSystem::ScreenRectOf(*shown).Overlaps(bubble))
            throw Failure("the guide's bubble covers " + name);
    }
}

const Command commands[] = {
    {"follow", Follow}, {"tutorials seen", MarkAllSeen}, {"expect beside", ExpectBeside}};

}  // namespace

}  // namespace corvane::drive
