#pragma once

#include "engine/render/Drawable.h"
#include "engine/render/Sprite.h"

namespace corvane::engine {

/// Shows a sprite at its own size round its pivot, or, if the object has a size, over that
/// rectangle: sliced if it has borders, or repeated if `tiled`.
class SpriteRenderer : public Drawable {
    COMPONENT(SpriteRenderer, Drawable, Optional(sprite), flipX, flipY, Named("tiled", isTiled),
              fill, fillAmount)

public:
    Ref<Sprite> GetSprite() const { return sprite; }
    void SetSprite(Ref<Sprite> value) { sprite = value; }
    /// What it covers, in its object's own space.
    Rect LocalBounds() const;

    void Draw(DrawList& list) override;

    Ref<Sprite> sprite;
    bool flipX = false;
    bool flipY = false;
    bool isTiled = false;
    FillMode fill = FillMode::None;
    float fillAmount = 1;
};

}  // namespace corvane::engine
