#pragma once

#include "game/tutorials/overlay/Highlight.h"

namespace corvane::tutorials {

/// The overlay: highlights of the shapes that it has templates for, over a shade.
class HighlightScreenUIController : public Component {
    COMPONENT(HighlightScreenUIController, Component, pfHighlightArray)

public:
    /// The first of the list ends up on top.
    void SetData(const Highlights& highlights);

private:
    std::vector<Template<Highlight>> pfHighlightArray;
};

}  // namespace corvane::tutorials
