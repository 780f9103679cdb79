/*
 * Draws a sprite over its object's rectangle, or over the sprite's own bounds when that rectangle
 * has no size.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/reflect/Serialize.h"

namespace corvane::engine {

REGISTER(SpriteRenderer);

Rect SpriteRenderer::LocalBounds() const {
    const Rect rect = RawObject().RawTransform().LocalRect();
    // Both sides must be zero: a 50x0 rectangle is used as it is.
    return sprite && rect.width == 0 && rect.height == 0 ? sprite->Bounds() : rect;
}

void SpriteRenderer::Draw(DrawList& list) {
    if (!sprite) return;
    list.Flip(flipX, flipY);
    // Tiling comes first, so `fill` and `fillAmount` have no effect on a tiled sprite.
    if (isTiled) return list.AddTiled(*sprite, LocalBounds());
    list.AddFilled(*sprite, LocalBounds(), fill, fillAmount);
}

}  // namespace corvane::engine
