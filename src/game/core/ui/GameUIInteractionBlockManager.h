#pragma once

#include "game/core/Core.h"

namespace corvane::ui {

/// A sheet over the whole screen that swallows taps and the back key. It keeps no count: one
/// unblock undoes any number of blocks. A block belongs to the state on top as it is made: while
/// another state covers that one, the sheet is down and the cover takes taps and the key, and it
/// is up again once that state is back on top.
class GameUIInteractionBlockManager : public SceneSingleton<GameUIInteractionBlockManager> {
    COMPONENT(GameUIInteractionBlockManager, SceneSingleton<GameUIInteractionBlockManager>,
              interactionBlocker)

public:
    static void BlockUnblockInteraction(bool block);
    /// Lifts the block only if it was made over this state: one made since over another state
    /// (a celebration or a lesson opened meanwhile) stays for that state to lift.
    static void LiftBlockOf(std::string_view state);
    static bool IsUiBlockerOn();
    /// The state that a block standing now was made over; empty with no block, or one made
    /// before the flow ran.
    static std::string Owner();

private:
    void LateUpdate() override { interactionBlocker->SetActive(IsUiBlockerOn()); }
    bool IsOwnerCovered() const;

    Ref<GameObject> interactionBlocker;
    bool isBlocking = false;
    std::string owner;  ///< the state on top when the block was made, if any
};

}  // namespace corvane::ui
