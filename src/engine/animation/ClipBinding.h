#pragma once

#include <string>
#include <vector>

#include "engine/animation/Clip.h"
#include "engine/scene/Component.h"
#include "engine/support/Geometry.h"

namespace corvane::engine {

/// Ties the tracks of a clip to scene objects, and remembers the rest pose that they move from.
class ClipBinding {
public:
    /// Replaces the clip, returning what the last one moved or faded to rest. Tracks with no
    /// target go to `self`; names are found below `root`.
    void Bind(const Clip* clip, GameObject& root, GameObject& self);
    /// May activate objects, and so run game code that binds another clip.
    void Show(float time);

    /// Why a track cannot be played on these objects; empty if it can.
    static std::string ProblemOf(const Track& track, GameObject& root, GameObject& self);

private:
    /// A value that a clip offsets. When other code sets it, that becomes the new rest.
    template <class T>
    struct Offset {
        T RestOf(T now) {
            if (!isShown || now != shown) rest = now;
            return rest;
        }
        T Show(T value) {
            isShown = true;
            return shown = value;
        }

        T rest{};
        T shown{};
        bool isShown = false;
    };

    struct Pose {
        Ref<GameObject> object;
        Vec2 move{0, 0};
        Offset<Vec2> position;
        Offset<Vec2> scale;
        Offset<float> rotation;
        bool isFaded = false;
    };

    struct BoundTrack {
        const Track* track = nullptr;
        std::size_t pose = 0;
        Ref<Component> component;
        Field field;
        const Curve::Key* shownKey = nullptr;
    };

    std::size_t PoseOf(GameObject& object);
    void Show(BoundTrack& bound, float time);
    static void ShowField(BoundTrack& bound, float time);
    static void ReturnToRest(Pose& pose);

    std::vector<Pose> poses;
    std::vector<BoundTrack> tracks;
    int generation = 0;
};

}  // namespace corvane::engine
