#pragma once

#include "engine/Engine.h"

namespace corvane::flow {

/// Lets features add objects to a scene without editing it: with `place="map"` this makes a copy
/// of every template named `*.in-map.xml` below itself, in order of path.
class Attachments : public Component {
    COMPONENT(Attachments, Component, place, persistent)

    void Awake() override;

    std::string place;
    bool persistent = false;  ///< this object and all below it outlive scene loads
};

}  // namespace corvane::flow
