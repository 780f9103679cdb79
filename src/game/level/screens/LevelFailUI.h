#pragma once

#include "game/core/ui/UI.h"

namespace corvane::engine {
class Text;
}

namespace corvane::level {

/// After a lost level: how far the player got, and another try for a life.
class LevelFailUI : public ui::UI {
    COMPONENT(LevelFailUI, UI, txtHeader, btnReplay)

    void OnInitialize() override;
    void OnClick(Ref<ui::UIWidget> widget) override;

    Ref<Text> txtHeader;
    Ref<ui::UIWidget> btnReplay;
};

}  // namespace corvane::level
