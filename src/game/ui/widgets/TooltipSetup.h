#pragma once

#include <string>

#include "engine/reflect/Fields.h"
#include "engine/support/Geometry.h"

namespace corvane::ui {

/// A widget's tooltip.
struct TooltipSetup {
    std::string Text;    ///< plain or "@Key"; empty for no tooltip
    float Duration = 0;  ///< seconds; at 0 a press does not open it, only `TooltipHandler::Show`
    engine::Vec2 PositionOffset{0, 0};  ///< from its usual place above the widget
    bool StayOnPointerClick = false;
    bool StayOnPointerExit = false;
    bool Hide = false;
    FIELDS(Text, Duration, PositionOffset, StayOnPointerClick, StayOnPointerExit, Hide)
};

}  // namespace corvane::ui
