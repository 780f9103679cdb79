#pragma once

#include "engine/scene/Transform.h"

namespace corvane::engine {

/// Looks at the world from its object's position. Without one, world and screen space are the
/// same. What lies under a screen-space canvas ignores it.
class Camera : public Component {
    COMPONENT(Camera, Component, zoom, background)

public:
    /// The camera enabled last; empty if there is none.
    static Ref<Camera> Main();
    /// Through the main camera.
    static Vec2 ScreenToWorld(Vec2 point);
    static Vec2 WorldToScreen(Vec2 point);
    static Matrix ViewMatrix();

    /// Half the height of the world that it shows: the zoom, said another way.
    float OrthographicSize() const;
    void SetOrthographicSize(float halfHeight);

    float zoom = 1;
    Color background{0, 0, 0, 1};

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace corvane::engine
