#pragma once

#include "engine/scene/Component.h"
#include "engine/support/Geometry.h"

namespace corvane::engine {

/// Fills a screen that is taller than the design (4:3 shows 1920x1440) instead of leaving a band
/// above and below: grows its object by the extra height, or, with `scales`, scales the object up
/// to the screen's height and narrows it by as much, so that it still spans the screen. Its
/// object should fill its parent for that.
class TallScreenFill : public Component {
    COMPONENT(TallScreenFill, Component, scales)

public:
    bool scales = false;

private:
    void OnEnable() override;
    void Apply();

    std::optional<Vec2> authoredSize;
};

}  // namespace corvane::engine
