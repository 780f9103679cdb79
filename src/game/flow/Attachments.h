#pragma once

#include "engine/Engine.h"

namespace corvane::flow {

/// Lets features add objects to a scene without editing it: with `place="map"` this makes a copy
/// of every template named `*.in-map.xml` below itself, in order of path, after its own children,
/// or before them with `first="true"`.
class Attachments : public Component {
    COMPONENT(Attachments, Component, place, persistent, first)

    void Awake() override;

    std::string place;
    bool persistent = false;  ///< this object and all below it outlive scene loads
    bool first = false;
};

}  // namespace corvane::flow
