#pragma once

#include "engine/ui/layout/Layout.h"

namespace corvane::engine {

/// Covers its parent but for the strips of the screen that a notch or a rounded corner hides.
class SafeArea : public Component, public LayoutElement {
    COMPONENT(SafeArea, Component)

public:
private:
    void OnEnable() override { JoinLayout(*this); }
    void LayOut() override;

    std::optional<Insets> applied;
};

}  // namespace corvane::engine
