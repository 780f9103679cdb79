#pragma once

#include <unordered_map>

#include "game/core/ui/UserInputManager.h"
#include "game/kitchen/input/InteractionReceiver.h"

namespace corvane::kitchen {

/// The kitchen's only reader of touches: it turns them into gestures for what they hit.
class GameplayInputManager : public Component {
    COMPONENT(GameplayInputManager, Component, userInputManager, clickThresholdInSeconds,
              multiClickThresholdInSeconds)

public:
    void EnableInput();
    /// Fingers that are down are forgotten: their release is no tap.
    void DisableInput();
    bool IsInputEnabled() const { return isInputEnabled; }
    /// The longest pause within a double or triple tap.
    float MultiClickThreshold() const { return multiClickThresholdInSeconds; }

private:
    /// The latest series of taps on one receiver.
    struct GameplayClickData {
        double timestamp = 0;
        int clickCount = 0;
    };

    void Awake() override;
    void OnDownInput(const ui::UserInputData& input);
    void OnUpInput(const ui::UserInputData& input);
    void SampleInput(Ref<InteractionReceiver> receiver, double now);

    Ref<ui::UserInputManager> userInputManager;
    float clickThresholdInSeconds = 0;
    float multiClickThresholdInSeconds = 0;
    bool isInputEnabled = false;
    std::unordered_map<int, Ref<InteractionReceiver>> activeTouches;
    std::unordered_map<Ref<InteractionReceiver>, GameplayClickData> clickDataMap;
};

}  // namespace corvane::kitchen
