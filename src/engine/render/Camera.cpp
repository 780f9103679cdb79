/*
 * Keeps the enabled cameras in the order they were enabled and derives the view from the last, so
 * disabling that one hands the view back to the one before it.
 */
#include "engine/render/Camera.h"

#include "engine/reflect/Serialize.h"
#include "engine/render/Screen.h"

namespace corvane::engine {

REGISTER(Camera);

namespace {

std::vector<Camera*>& EnabledCameras() {
    // Never destroyed, so a camera that is disabled during exit still finds the list.
    static auto& cameras = *new std::vector<Camera*>;
    return cameras;
}

}  // namespace

Ref<Camera> Camera::Main() { return EnabledCameras().empty() ? nullptr : EnabledCameras().back(); }

Matrix Camera::ViewMatrix() {
    const Ref<Camera> camera = Main();
    if (!camera) return {};
    const float zoom = camera->zoom;
    // A world point p lands at (p - position) * zoom: with the camera at x 100 and a zoom of 2, x
    // 110 becomes 20.
    return Matrix::Compose(camera->GetTransform()->WorldPosition() * -zoom, 0, {zoom, zoom});
}

Vec2 Camera::ScreenToWorld(Vec2 point) { return ViewMatrix().Inverse().Apply(point); }
Vec2 Camera::WorldToScreen(Vec2 point) { return ViewMatrix().Apply(point); }

float Camera::OrthographicSize() const { return Screen::ViewSize().y / 2 / zoom; }

void Camera::SetOrthographicSize(float halfHeight) {
    if (halfHeight > 0) zoom = Screen::ViewSize().y / 2 / halfHeight;
}

void Camera::OnEnable() { EnabledCameras().push_back(this); }
void Camera::OnDisable() { std::erase(EnabledCameras(), this); }

}  // namespace corvane::engine
