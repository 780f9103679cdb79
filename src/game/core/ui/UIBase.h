#pragma once

#include "game/core/Core.h"

namespace corvane::ui {

/// `DISABLED` is greyed out, `NOT_INTERACTIVE` only deaf. An element takes the lower of its own
/// state and its parent's.
ENUM(WidgetState, DISABLED = 0, NOT_INTERACTIVE = 1, INTERACTIVE = 2);

class UI;
class UIWidget;

/// What screens and widgets share: a visibility and a state that flow down the tree. Unlike an
/// inactive object, an invisible element keeps its routines, its subscriptions and its room.
///
/// The scene tree is the only record of who belongs to whom: a widget joins a screen by being
/// instantiated below it.
class UIBase : public Component {
    COMPONENT(UIBase, Component, visible, state)

public:
    void SetVisible(bool value);
    WidgetState State() const { return state; }
    void SetState(WidgetState value);

    bool VisibleInHierarchy() const { return visibleInHierarchy; }
    WidgetState StateInHierarchy() const { return stateInHierarchy; }
    bool InteractableInHierarchy() const {
        return visibleInHierarchy && stateInHierarchy == WidgetState::INTERACTIVE;
    }

    /// The nearest screen above this element, or empty.
    Ref<UI> ParentUI() const;
    std::vector<Ref<UIWidget>> ChildWidgets() const;
    Ref<UIWidget> FindWidget(std::string_view widgetName, bool recursive = true) const;
    /// Moves a widget or screen here, where it takes on this element's visibility and state.
    // used by the calendar screen
    void AddWidget(Ref<UIBase> element);

protected:
    /// Once, when the element first wakes: after those below it, and before `OnEnable`.
    virtual void OnInitialize() {}
    virtual void OnVisibleChanged(bool /*isVisible*/) {}
    virtual void OnStateChanged(WidgetState /*previous*/, WidgetState /*current*/) {}
    /// These two run after the elements below have changed.
    virtual void OnVisibleInHierarchyChanged(bool /*isVisible*/) {}
    virtual void OnStateInHierarchyChanged(WidgetState /*previous*/, WidgetState /*current*/) {}

private:
    friend class UI;
    friend class UIWidget;

    /// Subclasses use `OnInitialize`.
    void Awake() final;
    virtual void Connect() {}
    virtual void ShowState() {}

    void Initialize();
    void UpdateInHierarchy();
    void ShowVisibility();
    std::vector<Ref<UIBase>> ChildElements() const;

    bool visible = true;
    WidgetState state = WidgetState::INTERACTIVE;
    bool visibleInHierarchy = true;
    WidgetState stateInHierarchy = WidgetState::INTERACTIVE;
    bool isInitialized = false;
    std::vector<Ref<Component>> hiddenParts;  ///< what hiding switched off
};

}  // namespace corvane::ui
