#pragma once

#include "game/core/Core.h"

namespace corvane::tutorials {

/// A circle and a square have their template's size; a rectangle wraps its target.
ENUM(HighlightShape, Circle, Square, Rectangle);

/// One spot of light in the dimmed screen.
struct HighlightInfo {
    Ref<Transform> target = {};  ///< the middle of the screen if empty
    HighlightShape highlightShape = HighlightShape::Rectangle;
    Vec2 scale{1, 1};
    Vec2 offset{0, 0};
    bool handTap = false;
    Vec2 handTapOffset{0, 0};
    float handTapScale = 1;
    float handTapRotationZ = 0;
    bool inputEnabled = true;
    FIELDS(highlightShape, scale, offset, handTap, handTapOffset, handTapScale, handTapRotationZ,
           inputEnabled)

    /// The same look on another target.
    HighlightInfo On(Ref<Transform> other) const {
        HighlightInfo copy = *this;
        copy.target = other;
        return copy;
    }
};

using Highlights = std::vector<HighlightInfo>;

/// A highlight as it is authored: on a tutorial entity.
struct FTUEHighlightInfo : HighlightInfo {
    std::string ftueEntityID;
    FIELDS_WITH_BASE(HighlightInfo, ftueEntityID)
};

/// Aims each at its entity, and leaves out those that have none.
Highlights OnEntities(const std::vector<FTUEHighlightInfo>& authored);

/// A highlight with its input enabled was pressed.
struct HighlightClickedSignal {};

}  // namespace corvane::tutorials
