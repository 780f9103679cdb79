#pragma once

#include "game/core/Core.h"

namespace corvane::ui {

/// Changes a carousel's item by how far it is from the centre.
class BaseScrollSnapEffect : public Asset {
    ASSET(BaseScrollSnapEffect, Asset, effectedDistanceBasedOnItemSize)

public:
    /// `displacement` runs from -1 to 1, and is 0 at the centre.
    virtual void OnItemUpdated(Ref<Transform> item, float displacement) const = 0;

    float effectedDistanceBasedOnItemSize = 1;  ///< how many items away it is at its fullest

protected:
    static float GetEffectRatioAbs(float displacement) { return 1 - std::abs(displacement); }
};

class FadeEffect : public BaseScrollSnapEffect {
    ASSET(FadeEffect, BaseScrollSnapEffect, ignoreImageName, fadeAlpha, useCanvasGroups)

    void OnItemUpdated(Ref<Transform> item, float displacement) const override;

    std::string ignoreImageName = "Ignore";
    float fadeAlpha = 0.45f;
    bool useCanvasGroups = true;
};

class ScaleEffect : public BaseScrollSnapEffect {
    ASSET(ScaleEffect, BaseScrollSnapEffect, selectedItemScale, unselectedItemScale)

    void OnItemUpdated(Ref<Transform> item, float displacement) const override;

    Vec2 selectedItemScale{1.25f, 1.25f};
    Vec2 unselectedItemScale{1, 1};
};

}  // namespace corvane::ui
