#pragma once

#include "engine/scene/Ref.h"

namespace corvane::ui {

class UI;

/// The stack of screens that are drawn above all others of their layer.
class UIManager {
public:
    static constexpr int kBaseSortOrder = 20000;

    /// A screen without a canvas is not added.
    static void AddToExclusiveListOnTop(engine::Ref<UI> screen);
    /// Gives the screen its own sorting order back.
    static void RemoveFromExclusiveList(engine::Ref<UI> screen);
    /// The topmost exclusive screen that is shown, or empty.
    static engine::Ref<UI> GlobalExclusiveUI();
};

}  // namespace corvane::ui
