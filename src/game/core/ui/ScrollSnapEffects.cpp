/*
 * Turns an item's distance from the centre into its alpha or scale. Both effects use a ratio that
 * is 1 at the centre and falls to 0 at full distance on either side.
 */
#include "game/core/ui/ScrollSnapEffects.h"

#include "engine/render/Drawable.h"
#include "engine/ui/Canvas.h"

namespace corvane::ui {

REGISTER(BaseScrollSnapEffect);
REGISTER(FadeEffect);
REGISTER(ScaleEffect);

void FadeEffect::OnItemUpdated(Ref<Transform> item, float displacement) const {
    // With `fadeAlpha` at 0.45, a displacement of -0.5 gives a ratio of 0.5 and an alpha of 0.725.
    const float alpha = Lerp(fadeAlpha, 1, GetEffectRatioAbs(displacement));
    if (useCanvasGroups) {
        for (const auto& group : item->GetComponentsInChildren<CanvasGroup>()) {
            if (!Contains(group->Name(), ignoreImageName)) group->alpha = alpha;
        }
        return;
    }
    for (const auto& graphic : item->GetComponentsInChildren<Drawable>()) {
        if (!Contains(graphic->Name(), ignoreImageName)) graphic->SetAlpha(alpha);
    }
}

void ScaleEffect::OnItemUpdated(Ref<Transform> item, float displacement) const {
    item->SetScale(Lerp(unselectedItemScale, selectedItemScale, GetEffectRatioAbs(displacement)));
}

}  // namespace corvane::ui
