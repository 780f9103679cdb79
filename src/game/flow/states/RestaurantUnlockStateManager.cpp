/*
 * Celebrates a newly unlocked restaurant for a set time and then raises the event that leads on.
 * Taps are held from entry to exit, except while the state is paused beneath another.
 */
#include "game/flow/states/RestaurantUnlockStateManager.h"

#include <algorithm>

#include "game/core/ui/SoundSignals.h"
#include "game/flow/public/RestaurantUnlockData.h"

namespace corvane::flow {

REGISTER(RestaurantUnlockStateManager);

void RestaurantUnlockStateManager::Enter(const StateEvent& event) {
    StateManager::Enter(event);
    hold.Hold();
    const auto& unlock = RestaurantUnlockData::Me();
    // With nothing to celebrate it leaves from within Enter, before any timer, music or animation
    // starts.
    if (!unlock.IsRestaurantUnlocked()) return MoveOn();
    // The celebration plays for as long as the player sees it: time sent away is not counted.
    AfterUnscaledSeconds(animationDuration, {this, &RestaurantUnlockStateManager::MoveOn});
    ui::PlayMusic(ui::BGSoundID::RestaurantUnlockBg, false);
    OpenScreen(newRestaurantAnimation.Path());
}

void RestaurantUnlockStateManager::MoveOn() {
    const auto next = std::ranges::find_if(
        nextEvents, [](const EventName& event) { return IsKnownEvent(event); });
    if (next != nextEvents.end()) Raise(*next);
}

void RestaurantUnlockStateManager::Pause() {
    StateManager::Pause();
    hold.Lift();
}

void RestaurantUnlockStateManager::Resume() {
    StateManager::Resume();
    hold.Hold();
}

void RestaurantUnlockStateManager::Exit() {
    StateManager::Exit();
    // Cleared on the way out, so a later visit does not celebrate the same unlock again.
    RestaurantUnlockData::Me().Clear();
    hold.Lift();
}

}  // namespace corvane::flow
