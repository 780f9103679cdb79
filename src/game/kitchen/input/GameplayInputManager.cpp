/*
 * Turns finger presses and releases into gestures for the receivers under them. A press sends
 * `OnDown`; its release sends `OnUp` and, if it came soon enough, a single, double or triple click
 * with a matching haptic. `activeTouches` ties a release to its press, and `clickDataMap` counts
 * clicks for each receiver. Touches arrive only between `EnableInput` and `DisableInput`, which
 * other code can switch through `SetGameplayInput`.
 */
#include "game/kitchen/input/GameplayInputManager.h"

#include "engine/input/Collider.h"
#include "engine/render/Camera.h"
#include "game/core/kitchen/GameplayInput.h"
#include "game/core/kitchen/KitchenSignals.h"
#include "game/persistence/records/Settings.h"
#include "platform/device/Haptics.h"

namespace corvane::kitchen {

REGISTER(GameplayInputManager);

namespace {

using platform::Haptics;

struct TapKind {
    core::GameplayInputType gesture;
    Haptics::Kind haptic;
};

// Indexed by click count minus one, so the order matters. Its length is also the longest series
// that sends gestures.
constexpr TapKind kTapKinds[] = {
    {core::GameplayInputType::OnClick, Haptics::Kind::LightImpact},
    {core::GameplayInputType::OnDoubleClick, Haptics::Kind::MediumImpact},
    {core::GameplayInputType::OnTripleClick, Haptics::Kind::HeavyImpact},
};

}  // namespace

void GameplayInputManager::Awake() {
    Haptics::SetEnabled(persistence::settingsRecord->isHapticsOn);
    SignalManager::Subscribe<OnHapticsUpdatedSignal>(
        this,
        [](const OnHapticsUpdatedSignal& signal) { Haptics::SetEnabled(signal.isHapticsOn); });
}

void GameplayInputManager::EnableInput() {
    isInputEnabled = true;
    userInputManager->onDown.Add(this, &GameplayInputManager::OnDownInput);
    userInputManager->onUp.Add(this, &GameplayInputManager::OnUpInput);
}

void GameplayInputManager::DisableInput() {
    isInputEnabled = false;
    userInputManager->onDown.RemoveAll(this);
    userInputManager->onUp.RemoveAll(this);
    activeTouches.clear();
}

void GameplayInputManager::OnDownInput(const ui::UserInputData& input) {
    for (const auto& collider : Collider::AllAt(Camera::ScreenToWorld(input.PixelPosition))) {
        const auto receiver = collider ? collider->GetComponent<InteractionReceiver>() : nullptr;
        // The gesture before may have ended the level.
        if (!receiver || !isInputEnabled) continue;
        // Stored before the call, because `Interact` may lead to `DisableInput`, which must find
        // the entry to clear it. There is one entry per finger, so with several receivers the last
        // one hit gets the release.
        activeTouches[input.FingerId] = receiver;
        receiver->Interact(core::GameplayInputType::OnDown);
    }
}

void GameplayInputManager::OnUpInput(const ui::UserInputData& input) {
    // `extract` takes the entry out of the map before any handler runs, so the receiver stays at
    // hand even if `OnUp` clears the map. The node is empty if the press hit no receiver or was
    // forgotten.
    const auto touch = activeTouches.extract(input.FingerId);
    if (!touch || !touch.mapped()) return;
    touch.mapped()->Interact(core::GameplayInputType::OnUp);
    const double now = Clock::RealTime();
    if (now - input.StartTime < clickThresholdInSeconds) SampleInput(touch.mapped(), now);
}

void GameplayInputManager::SampleInput(Ref<InteractionReceiver> receiver, double now) {
    GameplayClickData& series = clickDataMap[receiver];
    // The pause runs from release to release. With a threshold of 0.3, clicks at 1.0, 1.2 and 1.4
    // count 1, 2 and 3; one at 2.0 starts again at 1.
    if (now - series.timestamp > multiClickThresholdInSeconds) series.clickCount = 0;
    series.timestamp = now;
    // A fourth quick click sends nothing, yet its time was stored above, so steady tapping stays
    // silent until there is a long enough pause.
    if (++series.clickCount > std::ssize(kTapKinds)) return;
    const TapKind& kind = kTapKinds[series.clickCount - 1];
    receiver->Interact(kind.gesture);
    Haptics::Play(kind.haptic);
}

void SetGameplayInput(bool enabled) {
    const auto input = FindObjectOfType<GameplayInputManager>();
    if (!input) return;
    enabled ? input->EnableInput() : input->DisableInput();
}

}  // namespace corvane::kitchen
