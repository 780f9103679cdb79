#pragma once

#include "engine/ui/Selectable.h"

namespace corvane::engine {

/// `button->onClick.Add(this, &Shop::Buy);`
class Button : public Selectable, public IPointerClickHandler {
    COMPONENT(Button, Selectable)

public:
    /// Acts as a tap would: nothing happens unless it is shown and interactable.
    void Click();
    /// Sets the first text on the button.
    void SetLabel(std::string text);

    Event<> onClick;

protected:
    void OnPointerClick(const PointerEvent&) override { Click(); }
};

}  // namespace corvane::engine
