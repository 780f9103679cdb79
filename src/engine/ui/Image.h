#pragma once

#include "engine/render/Drawable.h"
#include "engine/render/Sprite.h"

namespace corvane::engine {

/// A picture in its object's rectangle: sliced if it has borders, else as large as fits without
/// distortion. A side that is given no size takes it from the sprite.
class Image : public Drawable {
    COMPONENT(Image, Drawable, Optional(sprite), preserveAspect, Named("tiled", isTiled),
              Named("solid", isSolid), Named("opaqueMiddle", isOpaqueMiddle), flipX, borderScale,
              fill, fillAmount, raycastTarget)

public:
    Ref<Sprite> GetSprite() const { return sprite; }
    void SetSprite(Ref<Sprite> value);
    void SetFillAmount(float amount);

    void Draw(DrawList& list) override;
    void ReadyPages() override;

    Ref<Sprite> sprite;
    bool preserveAspect = true;
    bool isTiled = false;
    bool isSolid = false;  ///< with no sprite, plain colour instead of nothing
    /// The middle of its sliced sprite is opaque throughout, as a popup's frame is: what lies
    /// wholly beneath it is not drawn.
    bool isOpaqueMiddle = false;
    bool flipX = false;
    float borderScale = 1;
    FillMode fill = FillMode::None;
    float fillAmount = 1;
    bool raycastTarget = false;  ///< stops taps even though nothing handles them

protected:
    void Awake() override { TakeMissingSize(); }

private:
    void TakeMissingSize();
    void AddTo(DrawList& list, Rect rect) const;

    /// What the last drawing was made of, on the picture's side.
    struct Drawn {
        const Sprite* sprite = nullptr;
        const Texture* texture = nullptr;
        Rect uv;
        Rect rect;
        float borderScale = 0;
        float fillAmount = 0;
        FillMode fill = FillMode::None;
        bool preserveAspect = false, isTiled = false, isSolid = false;
        bool operator==(const Drawn&) const = default;
    };
    Drawn drawn;
    DrawList::Recording recording;
};

}  // namespace corvane::engine
