#pragma once

#include "game/core/Core.h"

namespace corvane::ui {

/// The places of the map's HUD that flying icons aim at.
class HUDIconTransformProvider : public SceneSingleton<HUDIconTransformProvider> {
    COMPONENT(HUDIconTransformProvider, SceneSingleton<HUDIconTransformProvider>, data)

public:
    MEMBER_ENUM(HUDPositions, TopPanel, BottomLeftPanel, BottomRightPanel, LeftPanel, RightPanel);

    using Component::GetTransform;
    /// Empty if the HUD has no such place.
    Ref<Transform> GetTransform(HUDPositions position) const;

private:
    struct TransformPositionData {
        HUDPositions position = HUDPositions::TopPanel;
        Ref<Transform> transform;
        FIELDS(position, transform)
    };

    std::vector<TransformPositionData> data;
};

}  // namespace corvane::ui
