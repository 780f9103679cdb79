#pragma once

#include "game/core/ui/UI.h"

namespace corvane::ui {

/// Asks for a rating. The desktop has no review sheet, so agreeing opens the game's store page.
class RatePromptScreen : public ui::UI {
    COMPONENT(RatePromptScreen, UI, btnRate, btnLater)

    void OnClick(Ref<ui::UIWidget> widget) override;

    Ref<ui::UIWidget> btnRate;
    Ref<ui::UIWidget> btnLater;
};

}  // namespace corvane::ui
