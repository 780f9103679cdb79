#pragma once

#include "game/core/states/StateEvent.h"
#include "game/core/ui/TooltipSetup.h"
#include "game/core/ui/UIBase.h"

namespace corvane::engine {
class Image;
class Sprite;
class Text;
}  // namespace corvane::engine

namespace corvane::ui {

/// A control on a screen: a button, label, icon or a composite of them. It reports to the screen
/// above it if its object has a `Button` or another control, or if `canReceiveInput` is set.
/// With `event`, its screen raises that state event on a tap, after `OnClick`; the widget hides
/// while the event leads nowhere. With `closes="true"`, a tap closes the state of its screen.
class UIWidget : public UIBase {
    COMPONENT(UIWidget, UIBase, Optional(textMesh), Optional(background), canReceiveInput,
              rotationPerSecond, tooltipSetup, event, closes)

public:
    /// These act on `textMesh` and `background`, or else the first text or image at or below.
    std::string GetText() const;
    void SetText(std::string value);
    void SetSprite(Ref<Sprite> sprite);
    void SetColor(Color color);

    /// Does what a tap does. False if the widget does not react now.
    bool Click();
    /// Whether this widget stands on the object of that part (a button, a view), so that a
    /// screen's `OnClick` can tell which one was tapped.
    bool Is(const Ref<Component>& part) const { return part && part->Object() == Object(); }

    /// Follows a finger (any, for -1) until it is detached.
    void AttachToPointer(int fingerId = -1, Vec2 offset = {0, 0});
    void DetachFromPointer() { following.Stop(); }

    TooltipSetup tooltipSetup;
    flow::EventName event;
    bool closes = false;

protected:
    /// Runs on a tap, before the screen hears of it.
    virtual void OnClicked() {}
    void Update() override;

private:
    friend class WidgetPointer;

    void Connect() final;
    void ShowState() final;
    void ReportClick();
    void ShowTooltip(bool show);
    Ref<Text> TextPart() const;
    Ref<Image> ImagePart() const;
    Routine Follow(int fingerId, Vec2 offset);

    Ref<Text> textMesh;
    Ref<Image> background;
    bool canReceiveInput = false;
    float rotationPerSecond = 0;
    std::optional<bool> authoredGreysOut;
    RoutineHandle following;
    bool isDragging = false;
};

}  // namespace corvane::ui
