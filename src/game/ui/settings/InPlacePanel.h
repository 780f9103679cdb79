#pragma once

#include "game/core/ui/UI.h"

namespace corvane::ui {

/// A popup that lives, hidden, inside the screen that opens it. Any of its buttons closes it, and
/// the back key through "btnClose"; the owner hears which through `clicked`.
class InPlacePanel : public UI {
    COMPONENT(InPlacePanel, UI)

public:
    void Open();
    void Close();

protected:
    void OnClick(Ref<UIWidget>) override { Close(); }
};

}  // namespace corvane::ui
