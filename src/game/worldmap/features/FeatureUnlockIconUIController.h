/*
 * Prepares an instantiated icon for display: it sets the transform, switches the listed objects
 * and makes the widget non-interactive. Initialise has to be called by whoever instantiates the
 * icon, since nothing here runs by itself.
 */
#pragma once

#include "game/core/ui/UIWidget.h"

namespace corvane::worldmap {

/// Lets a HUD icon's own template be celebrated: poses it and keeps its button from being tapped.
class FeatureUnlockIconUIController : public Component {
    COMPONENT(FeatureUnlockIconUIController, Component, iconPosition, iconRotation, iconScale,
              objectToEnable, objectToDisable)

public:
    void Initialise() {
        GetTransform()->SetPosition(iconPosition);
        GetTransform()->SetRotation(iconRotation);
        GetTransform()->SetScale(iconScale);
        for (const Ref<GameObject>& shown : objectToEnable) shown->SetActive(true);
        // Runs second, so an object in both lists ends up hidden.
        for (const Ref<GameObject>& hidden : objectToDisable) hidden->SetActive(false);
        // An icon without a widget is allowed.
        if (const auto widget = GetComponent<ui::UIWidget>())
            widget->SetState(ui::WidgetState::NOT_INTERACTIVE);
    }

private:
    Vec2 iconPosition{0, 0};
    float iconRotation = 0;
    Vec2 iconScale{1, 1};
    std::vector<Ref<GameObject>> objectToEnable;
    std::vector<Ref<GameObject>> objectToDisable;
};

}  // namespace corvane::worldmap
