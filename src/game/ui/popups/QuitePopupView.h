#pragma once

#include "game/core/ui/UI.h"

namespace corvane::ui {

/// Asks whether the player really wants to leave the game.
class QuitePopupView : public UI {
    COMPONENT(QuitePopupView, UI, btnLeave, btnStay)

    void OnClick(Ref<UIWidget> widget) override;

    Ref<UIWidget> btnLeave;
    Ref<UIWidget> btnStay;
};

}  // namespace corvane::ui
