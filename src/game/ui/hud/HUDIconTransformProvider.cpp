/*
 * Finds the transform for a HUD place in the component's list.
 */
#include "game/ui/hud/HUDIconTransformProvider.h"

#include <algorithm>

namespace corvane::ui {

REGISTER(HUDIconTransformProvider);

Ref<Transform> HUDIconTransformProvider::GetTransform(HUDPositions position) const {
    // The first entry counts if a place is listed twice.
    const auto entry = std::ranges::find(data, position, &TransformPositionData::position);
    return entry == data.end() ? nullptr : entry->transform;
}

}  // namespace corvane::ui
