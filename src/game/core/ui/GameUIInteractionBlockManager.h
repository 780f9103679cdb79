#pragma once

#include "game/core/Core.h"

namespace corvane::ui {

/// A sheet over the whole screen that swallows taps and the back key. It keeps no count: one
/// unblock undoes any number of blocks.
class GameUIInteractionBlockManager : public SceneSingleton<GameUIInteractionBlockManager> {
    COMPONENT(GameUIInteractionBlockManager, SceneSingleton<GameUIInteractionBlockManager>,
              interactionBlocker)

public:
    static void BlockUnblockInteraction(bool block);
    static bool IsUiBlockerOn();

private:
    Ref<GameObject> interactionBlocker;
};

}  // namespace corvane::ui
