#pragma once

#include "engine/Engine.h"

namespace corvane::debug {

/// Makes its object a page of the developer panel, behind a tab of this title.
class DebugPage : public Component {
    COMPONENT(DebugPage, Component, title, order)

public:
    std::string title;
    int order = 0;
};

}  // namespace corvane::debug
