#pragma once

#include "engine/ui/Button.h"
#include "game/core/Core.h"

namespace corvane::ui {
class UIWidget;
}

namespace corvane::worldmap {

/// The arrows beside a world's first and last card, which lead to the neighbouring worlds.
class WorldChangeButtonView : public Component {
    COMPONENT(WorldChangeButtonView, Component, btnPreviousWorld, btnNextWorld, fadeDuration)

public:
    /// Fades in the arrows that are wanted, which step from this world, and fades out the others.
    void Show(unsigned shownWorld, bool hasPrevious, bool hasNext);

private:
    void Awake() override;
    void OnTap(Ref<ui::UIWidget> widget);
    void Fade(Ref<Button> arrow, bool isShown) const;
    void StepTo(unsigned target, Ref<Button> arrow) const;

    Ref<Button> btnPreviousWorld;
    Ref<Button> btnNextWorld;
    float fadeDuration = 0.25f;
    unsigned world = 0;
};

}  // namespace corvane::worldmap
