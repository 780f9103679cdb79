#pragma once

#include <string>
#include <vector>

#include "engine/animation/Curve.h"
#include "engine/assets/ContentIndex.h"

namespace corvane::engine {

/// What a track changes. Move, scale and rotate count from the rest pose; `Field` is any other
/// field of a component.
ENUM(Channel, Move, X, Y, Scale, Rotate, Alpha, Color, Sprite, Active, Field);

/// One property of one object or bone over time.
struct Track {
    std::string target;
    Channel channel = Channel::Field;
    std::string property;  ///< as written
    Curve curve;
    ContentPlace place;
};

struct ClipEvent {
    float time = 0;
    std::string name;
};

/// A named piece of motion, for an animator or a skeleton.
struct Clip {
    std::string name;
    float length = 0;
    bool loops = false;
    float rate = 0;             ///< poses a second, if fewer than every frame (see `Animator`)
    std::string next;           ///< the state that follows it
    std::string timeParameter;  ///< if set, this parameter (0 to 1) says where the clip stands
    std::vector<Track> tracks;
    std::vector<ClipEvent> events;  ///< in order of time
};

}  // namespace corvane::engine
