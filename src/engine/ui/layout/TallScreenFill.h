#pragma once

#include "engine/render/Screen.h"
#include "engine/scene/Component.h"
#include "engine/support/Geometry.h"

namespace corvane::engine {

/// Fills a screen that is taller than the design (4:3 shows 1920x1440) instead of leaving a band
/// above and below: grows its object by the extra height, or, with `scales`, scales the object up
/// to the screen's height and narrows it by as much, so that it still spans the screen. Its
/// object should fill its parent for that.
class TallScreenFill : public Component {
    COMPONENT(TallScreenFill, Component, scales, fromHeight)

public:
    bool scales = false;
    /// The height that needs nothing: a backdrop drawn 1440 high covers up to 4:3 as it is.
    float fromHeight = Screen::kDesignHeight;

private:
    void OnEnable() override;
    void Apply();

    std::optional<Vec2> authoredSize;
};

}  // namespace corvane::engine
