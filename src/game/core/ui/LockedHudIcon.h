#pragma once

#include "engine/ui/Text.h"
#include "game/core/Core.h"
#include "game/core/ui/UIWidget.h"

namespace corvane::ui {

/// A feature's button on the map's HUD that stays locked, with the level that opens it, until the
/// feature opens: a tap on it while locked says so in a tooltip, and a badge tells of what waits.
/// It looks again whenever the map comes up or back.
class LockedHudIcon : public Component {
    COMPONENT(LockedHudIcon, Component, button, lockBadge, levelText, tooltip, cta, tooltipSeconds)

protected:
    void Awake() override;
    void OnEnable() override;

    virtual void Refresh() {}
    virtual void OnTap() {}

    /// Shows the tooltip with this text for a while; a second tap hides it.
    void ToggleTooltip(const std::string& text);

    Ref<UIWidget> button;
    Ref<GameObject> lockBadge;
    Ref<Text> levelText;
    Ref<GameObject> tooltip;
    Ref<GameObject> cta;
    float tooltipSeconds = 3;

private:
    void OnWidgetTap(Ref<UIWidget> widget);

    RoutineHandle hideTooltip;
};

}  // namespace corvane::ui
