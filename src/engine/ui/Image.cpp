/*
 * Draws a sprite, or a plain rectangle, in its object's rectangle. Draw compares what shaped the
 * last drawing with the present state and replays the recording if nothing differs; otherwise
 * AddTo builds the picture anew and it is recorded again. Apart from drawing, a sprite also
 * supplies sides of the object's size that were left at 0.
 */
#include "engine/ui/Image.h"

#include "engine/reflect/Serialize.h"
#include "engine/support/MathUtil.h"

namespace corvane::engine {

REGISTER(Image);

void Image::SetSprite(Ref<Sprite> value) {
    sprite = value;
    TakeMissingSize();
}

void Image::SetFillAmount(float amount) { fillAmount = Clamp01(amount); }

void Image::TakeMissingSize() {
    if (!sprite || sprite->IsSliced() || isTiled) return;
    Transform& transform = RawObject().RawTransform();
    // With its anchors apart the object stretches with its parent, so a size delta of 0 is no
    // missing size.
    if (transform.AnchorMin() != transform.AnchorMax()) return;
    const Vec2 size = transform.SizeDelta();
    const Vec2 native = sprite->Size();
    if (size == Vec2(0, 0)) {
        transform.SetSizeDelta(native);
    } else if (size.x == 0 || size.y == 0) {
        // One of the two terms is 0, so the sum is the scale of the side that was given: 200 x 0
        // with a sprite of 100 x 50 gives 2, hence 200 x 100.
        transform.SetSizeDelta(native * (size.x / native.x + size.y / native.y));
    }
}

void Image::ReadyPages() {
    // A picture made in code takes its place on the pages when it is first drawn.
    if (sprite && !RawObject().RawTransform().LocalRect().IsEmpty()) sprite->GetTexture();
}

void Image::Draw(DrawList& list) {
    Rect rect = RawObject().RawTransform().LocalRect();
    if (rect.IsEmpty()) return;
    if (!sprite && !isSolid) return;
    if (flipX && sprite) list.Flip(true, false, rect.Center());
    // A picture that stays as it is, where it was, is added again as it was.
    const Drawn now{sprite.Get(),
                    sprite ? &sprite->GetTexture() : nullptr,
                    sprite ? sprite->Uv() : Rect{},
                    rect,
                    borderScale,
                    fillAmount,
                    fill,
                    preserveAspect,
                    isTiled,
                    isSolid};
    const DrawList::Mark mark = list.Here();
    // The comparison comes first, so a recording of some other picture is not replayed.
    if (drawn != now || !list.Replay(recording)) {
        AddTo(list, rect);
        drawn = now;
        list.Record(mark, recording);
    }
    if (isOpaqueMiddle && sprite && sprite->IsSliced() && !isTiled && fill == FillMode::None) {
        list.CoverWithMiddle(*sprite, rect, borderScale, mark);
    }
}

void Image::AddTo(DrawList& list, Rect rect) const {
    if (!sprite) return list.AddRect(rect);
    if (isTiled) return list.AddTiled(*sprite, rect);
    if (preserveAspect && !sprite->IsSliced()) {
        // The smaller ratio fits both ways: a 100 x 100 sprite in 300 x 200 has ratios 3 and 2,
        // and becomes 200 x 200 about the same centre.
        const Vec2 room = rect.Size() / sprite->Size();
        rect = Rect::Around(rect.Center(), sprite->Size() * std::min(room.x, room.y));
    }
    if (fill != FillMode::None) {
        // Clamped here too, because the public field can be set without SetFillAmount.
        list.AddFilled(*sprite, rect, fill, Clamp01(fillAmount));
    } else if (sprite->IsSliced()) {
        list.AddSliced(*sprite, rect, borderScale);
    } else {
        list.AddSprite(*sprite, rect);
    }
}

}  // namespace corvane::engine
