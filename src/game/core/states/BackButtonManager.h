#pragma once

#include "engine/Engine.h"
#include "game/core/states/StateEvent.h"

namespace corvane::flow {

/// Told to whoever listens to the state machine, as the game loses and regains the foreground.
inline const Event kApplicationPausedEvent{"ApplicationPaused", Event::HeardByCode()};
inline const Event kApplicationFocusEvent{"ApplicationFocus", Event::HeardByCode()};

/// Where a screen stands in the line for the back key.
enum class BackLayer {
    Screen,   ///< behind every state that was entered after it opened
    Overlay,  ///< ahead of every state and screen, and heard while interaction is blocked
};

/// Gives each press of the back key to exactly one taker: the newest open screen that asked for
/// it, or else the state machine. It also turns pause and focus changes into state events.
class BackButtonManager : public Component {
    COMPONENT(BackButtonManager, Component, applicationPausedEvent, applicationFocusEvent,
              backButtonDisableSceneName)

public:
    /// Offers the key to `screen` until it is disabled. The handler answers false to pass it on.
    static void AddSelfBackButtonHandler(Component* screen, Callback<bool()> handler,
                                         BackLayer layer = BackLayer::Screen);
    /// Keeps pause changes from the state machine until `handler` is disabled.
    static void AddSelfApplicationPauseHandler(Component* handler);

    /// Set around sequences that must not be interrupted.
    static inline bool BlockBackButton = false;

    /// What a press of the key does.
    void OnBackButtonPressed();

private:
    void Update() override;
    void OnApplicationPause(bool isPaused) override;
    void OnApplicationFocus(bool hasFocus) override;

    EventName applicationPausedEvent = kApplicationPausedEvent;
    EventName applicationFocusEvent = kApplicationFocusEvent;
    std::vector<std::string> backButtonDisableSceneName;
};

}  // namespace corvane::flow
