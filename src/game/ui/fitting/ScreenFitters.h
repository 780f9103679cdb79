#pragma once

#include "engine/render/Camera.h"
#include "game/core/Core.h"

namespace corvane::ui {

// The design area is whole on every screen already. These tune a scene for particular shapes: the
// first row that suits the screen is applied, and none changes nothing.

/// The screen shapes within `ratioRange` of width / height.
struct RatioRange {
    bool Holds(float ratio) const;

    int screenWidth = 16;
    int screenHeight = 9;
    float ratioRange = 0.1f;
    FIELDS(screenWidth, screenHeight, ratioRange)
};

/// Sizes and places a camera for the shape that equals the screen's, to two decimals.
class CameraOrthoChanges : public Component {
    COMPONENT(CameraOrthoChanges, Component, orthographicInfo, gameCamera)

    struct OrthoInfo {
        Vec2 aspectRatioValue{16, 9};
        float orthoSize = 540;
        bool shouldChangeCameraPos = false;
        Vec2 newCameraPos{0, 0};
        FIELDS(aspectRatioValue, orthoSize, shouldChangeCameraPos, newCameraPos)
    };

    void Start() override;

    std::vector<OrthoInfo> orthographicInfo;
    Ref<Camera> gameCamera;
};

/// Sizes the camera on its object.
class CameraResizer : public Component {
    COMPONENT(CameraResizer, Component, resolutionSettings)

    struct ResolutionSettings : RatioRange {
        float cameraSize = 570;
        FIELDS_WITH_BASE(RatioRange, cameraSize)
    };

    void Awake() override;

    std::vector<ResolutionSettings> resolutionSettings;
};

/// Scales and moves chosen objects.
class ObjectScaler : public Component {
    COMPONENT(ObjectScaler, Component, objectSettings)

    struct ObjectScaleSettings {
        Ref<Transform> objectToScale;
        Vec2 objectPosition{0, 0};  ///< zero keeps its place
        Vec2 objectScale{1, 1};
        FIELDS(objectToScale, objectPosition, objectScale)
    };
    struct ObjectSizeSettings : RatioRange {
        std::vector<ObjectScaleSettings> objects;
        FIELDS_WITH_BASE(RatioRange, objects)
    };

    void Awake() override;

    std::vector<ObjectSizeSettings> objectSettings;
};

}  // namespace corvane::ui
