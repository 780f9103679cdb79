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
    std::string BackGround;  ///< a sprite; empty for the kit's bubble
    engine::Color BackGroundColor{1, 1, 1, 1};
    std::string Font;  ///< empty keeps the kit's font, size and colour
    float FontSize = 36;
    std::string FontColor = "#000000";
    FIELDS(Text, Duration, PositionOffset, StayOnPointerClick, StayOnPointerExit, Hide, BackGround,
           BackGroundColor, Font, FontSize, FontColor)
};

}  // namespace corvane::ui
