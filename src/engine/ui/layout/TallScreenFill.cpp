/*
 * Refits the object to the view's height when enabled and at each resize, working from the size it
 * had at first.
 */
#include "engine/ui/layout/TallScreenFill.h"

#include <algorithm>

#include "engine/reflect/Serialize.h"
#include "engine/render/Screen.h"
#include "engine/scene/Transform.h"

namespace corvane::engine {

REGISTER(TallScreenFill);

void TallScreenFill::OnEnable() {
    Screen::Resized().Add(this, &TallScreenFill::Apply);
    Apply();
}

void TallScreenFill::Apply() {
    const auto transform = GetTransform();
    // Kept from the first call only; otherwise each resize would add to the result of the last.
    if (!authoredSize) authoredSize = transform->SizeDelta();
    const Vec2 view = Screen::ViewSize();
    const float extra = std::max(0.0f, view.y - fromHeight);
    if (!scales) {
        transform->SetSizeDelta({authoredSize->x, authoredSize->y + extra});
        return;
    }
    const float scale = (fromHeight + extra) / fromHeight;
    transform->SetScale(scale);
    // Cancels the scale for an object that fills the view: at 1920x1800 and a `fromHeight` of 1440
    // the scale is 1.25, and a size of 1536x1440 covers the screen exactly.
    transform->SetSizeDelta(*authoredSize + view / scale - view);
}

}  // namespace corvane::engine
