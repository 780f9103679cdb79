/*
 * Adjusts cameras and objects once, as their components wake or start, to the screen's width
 * divided by its height. Two components share a search for the first row whose range holds that
 * ratio; the third compares rounded ratios itself. When no row fits, the scene stays as it was
 * laid out.
 */
#include "game/ui/fitting/ScreenFitters.h"

#include <algorithm>

#include "engine/render/Screen.h"

namespace corvane::ui {

REGISTER(CameraOrthoChanges);
REGISTER(CameraResizer);
REGISTER(ObjectScaler);

namespace {

float ScreenRatio() { return static_cast<float>(Screen::Width()) / Screen::Height(); }

template <class Row>
const Row* RowForScreen(const std::vector<Row>& rows) {
    const auto row =
        std::ranges::find_if(rows, [](const Row& it) { return it.Holds(ScreenRatio()); });
    // Points into the caller's vector, so it is valid only while the rows stay unchanged.
    return row == rows.end() ? nullptr : &*row;
}

}  // namespace

bool RatioRange::Holds(float ratio) const {
    const float own = static_cast<float>(screenWidth) / screenHeight;
    // Both ends count: 16 by 9 with a range of 0.1 holds about 1.68 to 1.88.
    return own - ratioRange <= ratio && ratio <= own + ratioRange;
}

void CameraOrthoChanges::Start() {
    for (const OrthoInfo& row : orthographicInfo) {
        const float ratio = row.aspectRatioValue.x / row.aspectRatioValue.y;
        // Rounding lets a 1366 by 768 screen match 16 by 9, as both give 1.78.
        if (Round(ratio, 2) != Round(ScreenRatio(), 2)) continue;
        gameCamera->SetOrthographicSize(row.orthoSize);
        if (row.shouldChangeCameraPos)
            gameCamera->GetTransform()->SetWorldPosition(row.newCameraPos);
        return;
    }
}

void CameraResizer::Awake() {
    const Ref<Camera> camera = GetComponent<Camera>();
    const ResolutionSettings* row = RowForScreen(resolutionSettings);
    if (camera && row) camera->SetOrthographicSize(row->cameraSize);
}

void ObjectScaler::Awake() {
    const ObjectSizeSettings* row = RowForScreen(objectSettings);
    if (!row) return;
    for (const auto& [object, position, scale] : row->objects) {
        if (!object) continue;
        object->SetScale(scale);
        if (position != Vec2(0, 0)) object->SetLocalPosition(position);
    }
}

}  // namespace corvane::ui
