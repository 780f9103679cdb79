/*
 * Carries a tap from a control to its screen and gives access to the widget's text, image and
 * tooltip. A `Button` reports through `onClick`, and `Click` does the same from code; both reach
 * `ReportClick`, which settles the tooltip, runs `OnClicked` and then calls the screen's
 * `HandleClick`. `Connect` must have run before button taps arrive.
 */
#include "game/core/ui/UIWidget.h"

#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/states/StateEvent.h"
#include "game/core/ui/TooltipHandler.h"
#include "game/core/ui/UI.h"
#include "game/core/ui/WidgetPointer.h"

namespace corvane::ui {

REGISTER(UIWidget);

void UIWidget::Connect() {
    if (!event.empty() && !flow::IsKnownEvent(event)) SetActive(false);
    if (const auto button = GetComponent<Button>()) {
        button->onClick.Add(this, &UIWidget::ReportClick);
    }
    if (!canReceiveInput && !GetComponent<Selectable>()) return;
    const auto pointer = Object()->GetOrAddComponent<WidgetPointer>();
    // A widget hidden before this point had no pointer part to switch off. It is done here by hand
    // and recorded, so that showing the widget enables it.
    if (VisibleInHierarchy()) return;
    pointer->SetEnabled(false);
    hiddenParts.push_back(pointer);
}

void UIWidget::ShowState() {
    const auto selectable = GetComponent<Selectable>();
    if (!selectable) return;
    // Taken once, before the first overwrite, since later calls would read back a value set here.
    if (!authoredGreysOut) authoredGreysOut = selectable->greysOut;
    // Switched on first, so that the last call is a real change and happens with the new
    // `greysOut`, also when going from `DISABLED` to `NOT_INTERACTIVE`.
    selectable->SetInteractable(true);
    selectable->greysOut = *authoredGreysOut && StateInHierarchy() != WidgetState::NOT_INTERACTIVE;
    selectable->SetInteractable(StateInHierarchy() == WidgetState::INTERACTIVE);
}

void UIWidget::Update() {
    if (rotationPerSecond == 0) return;
    const auto transform = GetTransform();
    transform->SetRotation(transform->Rotation() + rotationPerSecond * Clock::DeltaTime());
}

bool UIWidget::Click() {
    const auto selectable = GetComponent<Selectable>();
    if (!IsActiveAndEnabled() || !InteractableInHierarchy()) return false;
    if (selectable && !selectable->IsInteractable()) return false;
    const auto button = selectable.As<Button>();
    // A button reports by way of its `onClick`, so calling `ReportClick` as well would count the
    // tap twice.
    button ? button->Click() : ReportClick();
    return true;
}

void UIWidget::ReportClick() {
    // The end of a drag is no tap.
    if (!InteractableInHierarchy() || isDragging) return;
    // `OnClicked` may destroy the widget, so the reference is tested before the screen hears of
    // the tap.
    const Ref<UIWidget> self = this;
    const auto screen = ParentUI();
    // Unless the setup lets it stay, a tap closes the tooltip.
    ShowTooltip(tooltipSetup.StayOnPointerClick);
    OnClicked();
    if (screen && self) screen->HandleClick(self);
}

void UIWidget::ShowTooltip(bool show) {
    if (tooltipSetup.Duration > 0) TooltipHandler::Show(this, show);
}

Ref<Text> UIWidget::TextPart() const {
    return textMesh ? textMesh : GetComponentInChildren<Text>(true);
}

Ref<Image> UIWidget::ImagePart() const {
    return background ? background : GetComponentInChildren<Image>(true);
}

std::string UIWidget::GetText() const {
    const auto text = TextPart();
    return text ? text->GetText() : "";
}

void UIWidget::SetText(std::string value) {
    if (const auto text = TextPart()) text->SetText(std::move(value));
}

void UIWidget::SetSprite(Ref<Sprite> sprite) { ImagePart()->SetSprite(sprite); }

void UIWidget::SetColor(Color color) { ImagePart()->SetColor(color); }

void UIWidget::AttachToPointer(int fingerId, Vec2 offset) {
    // A widget follows one routine at a time; two would pull it to different places.
    following.Stop();
    following = StartRoutine(Follow(fingerId, offset));
}

Routine UIWidget::Follow(int fingerId, Vec2 offset) {
    while (true) {
        for (const Touch& touch : Input::Touches()) {
            // With -1 every touch is applied in turn, so the last in the list decides. Without a
            // matching touch the widget stays where it is and the routine waits on.
            if (fingerId >= 0 && touch.id != fingerId) continue;
            GetTransform()->SetWorldPosition(EventSystem::ToWorld(touch.position, this) + offset);
        }
        co_await NextFrame();
    }
}

}  // namespace corvane::ui
