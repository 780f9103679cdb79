/*
 * Passes visibility and state down the tree of elements and wakes them from the bottom up. A
 * change goes through `UpdateInHierarchy`, which combines an element's own values with its
 * parent's, recurses into the elements below and then calls the hooks. `Walk` defines what belongs
 * to an element: its own object and the plain objects below it, up to the next element. Hiding
 * switches parts off without deactivating objects, and `hiddenParts` remembers which to switch on
 * again.
 */
#include "game/core/ui/UIBase.h"

#include <algorithm>

#include "engine/input/PointerEvents.h"
#include "engine/render/Drawable.h"
#include "game/core/ui/UI.h"

namespace corvane::ui {
namespace {

/// Walks an element's own objects, and stops at each element below it.
template <class OnPart, class OnElement>
void Walk(const GameObject& object, const OnPart& onPart, const OnElement& onElement) {
    for (Component* part : object.RawComponents()) onPart(*part);
    for (const GameObject* child : object.RawChildren()) {
        const auto elements = child->GetComponents<UIBase>();
        for (const auto& element : elements) onElement(element);
        // An object with an element of its own is not entered, since that element looks after its
        // own parts.
        if (elements.empty()) Walk(*child, onPart, onElement);
    }
}

template <class T>
Ref<T> FindAbove(const Component& component) {
    // The search starts at the parent object, so an element does not find itself.
    const auto parent = component.Object()->Parent();
    return parent ? parent->GetComponentInParent<T>() : nullptr;
}

}  // namespace

REGISTER(UIBase);

void UIBase::Awake() {
    // Comes first, so that `Connect` and `OnInitialize` already see the inherited visibility and
    // state.
    UpdateInHierarchy();
    Initialize();
}

void UIBase::Initialize() {
    // A parent may initialize its children before their own `Awake`; the flag makes that later
    // call do nothing. Inactive children are skipped here and follow when they wake.
    if (std::exchange(isInitialized, true)) return;
    for (const auto& child : ChildElements()) {
        if (child && child->Object()->IsActive()) child->Initialize();
    }
    Connect();
    OnInitialize();
}

void UIBase::SetVisible(bool value) {
    if (std::exchange(visible, value) == value) return;
    UpdateInHierarchy();
    OnVisibleChanged(value);
}

void UIBase::SetState(WidgetState value) {
    const WidgetState previous = std::exchange(state, value);
    if (previous == value) return;
    // Runs before the change spreads, whereas `OnVisibleChanged` runs after it.
    OnStateChanged(previous, value);
    UpdateInHierarchy();
}

void UIBase::UpdateInHierarchy() {
    const auto parent = FindAbove<UIBase>(*this);
    const bool wasVisible = visibleInHierarchy;
    const WidgetState previous = stateInHierarchy;
    visibleInHierarchy = visible && (!parent || parent->visibleInHierarchy);
    // The lower value wins: an `INTERACTIVE` element (2) below a `DISABLED` parent (0) becomes
    // `DISABLED`.
    stateInHierarchy = parent ? std::min(state, parent->stateInHierarchy) : state;
    // The new values are stored before the children are visited, because they read them from here.
    // If nothing changed, the whole branch below is spared.
    if (wasVisible == visibleInHierarchy && previous == stateInHierarchy) return;

    for (const auto& child : ChildElements()) {
        if (child) child->UpdateInHierarchy();
    }
    if (previous != stateInHierarchy) {
        ShowState();
        OnStateInHierarchyChanged(previous, stateInHierarchy);
    }
    if (wasVisible != visibleInHierarchy) {
        ShowVisibility();
        OnVisibleInHierarchyChanged(visibleInHierarchy);
    }
}

void UIBase::ShowVisibility() {
    if (!visibleInHierarchy) {
        const auto record = [this](Component& part) {
            const bool isSeenOrHit =
                dynamic_cast<Drawable*>(&part) || dynamic_cast<IPointerHandler*>(&part);
            // Parts that were already off are not recorded, so showing the element again does not
            // switch them on.
            if (isSeenOrHit && part.IsEnabled()) hiddenParts.push_back(&part);
        };
        Walk(RawObject(), record, [](const auto&) {});
    }
    // Works on a copy, because switching a part may run code that changes `hiddenParts`. Parts
    // destroyed meanwhile are skipped.
    for (const auto& part : std::vector(hiddenParts)) {
        if (part) part->SetEnabled(visibleInHierarchy);
    }
    if (visibleInHierarchy) hiddenParts.clear();
}

Ref<UI> UIBase::ParentUI() const { return FindAbove<UI>(*this); }

std::vector<Ref<UIBase>> UIBase::ChildElements() const {
    std::vector<Ref<UIBase>> elements;
    Walk(
        RawObject(), [](Component&) {}, [&](const auto& element) { elements.push_back(element); });
    return elements;
}

std::vector<Ref<UIWidget>> UIBase::ChildWidgets() const {
    std::vector<Ref<UIWidget>> widgets;
    for (const auto& element : ChildElements()) {
        if (const auto widget = element.As<UIWidget>()) widgets.push_back(widget);
    }
    return widgets;
}

Ref<UIWidget> UIBase::FindWidget(std::string_view widgetName, bool recursive) const {
    // Searches depth first: all below one widget comes before its next sibling, and the first
    // match wins. Screens nested below are not searched, as `ChildWidgets` leaves them out.
    for (const auto& widget : ChildWidgets()) {
        if (widget->Name() == widgetName) return widget;
        if (!recursive) continue;
        if (const auto inner = widget->FindWidget(widgetName)) return inner;
    }
    return nullptr;
}

void UIBase::AddWidget(Ref<UIBase> element) {
    element->Object()->SetParent(this);
    // The element may have woken under another parent, so its inherited values are worked out
    // again.
    element->UpdateInHierarchy();
}

}  // namespace corvane::ui
