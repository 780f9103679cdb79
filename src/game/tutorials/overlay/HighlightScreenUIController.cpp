/*
 * Builds the highlights of an overlay from templates, keeps them on their targets, and darkens the
 * area around them. The controller picks a template by shape and passes on the data; the highlight
 * then sets its own rect, which the shade reads back as a hole. The shade finds the highlights
 * through its parent object, so they must sit below that parent.
 */
#include "game/tutorials/overlay/HighlightScreenUIController.h"

#include <numbers>
#include <ranges>

#include "engine/input/EventSystem.h"
#include "engine/render/DrawList.h"
#include "engine/render/Drawable.h"
#include "game/core/ui/SoundSignals.h"

namespace corvane::tutorials {

namespace {

/// Darkens its rectangle, except where the highlights beside it are.
class HighlightShade : public Drawable {
    COMPONENT(HighlightShade, Drawable)

    static constexpr int kSlicesPerCorner = 12;

    void Draw(DrawList& list) override {
        list.SetSpace({});
        std::vector<Rect> holes;
        for (const auto& highlight : Object()->Parent()->GetComponentsInChildren<Highlight>()) {
            holes.push_back(highlight->GetTransform()->WorldRect());
            DrawCorners(list, holes.back(), highlight->CornerRadii());
        }
        DrawAround(list, GetTransform()->WorldRect(), holes);
    }

    /// Cuts the area along the edges of every hole, and fills the cells that lie in none.
    static void DrawAround(DrawList& list, const Rect& area, const std::vector<Rect>& holes) {
        std::vector xs{area.x, area.x + area.width};
        std::vector ys{area.y, area.y + area.height};
        for (const Rect& hole : holes) {
            xs.insert(xs.end(), {hole.x, hole.x + hole.width});
            ys.insert(ys.end(), {hole.y, hole.y + hole.height});
        }
        std::ranges::sort(xs);
        std::ranges::sort(ys);
        for (std::size_t row = 1; row < ys.size(); ++row) {
            for (std::size_t column = 1; column < xs.size(); ++column) {
                const Vec2 from{xs[column - 1], ys[row - 1]};
                const Vec2 to{xs[column], ys[row]};
                const auto holds = [&](const Rect& hole) {
                    return hole.Contains((from + to) / 2.f);
                };
                if (std::ranges::any_of(holes, holds)) continue;
                Fill(list, from, {to.x, from.y}, to, {from.x, to.y});
            }
        }
    }

    // Holes are cut as full rectangles, so the part of each corner outside the arc is darkened
    // here. With radii of 20 the arc starts 20 from the corner along the vertical edge, passes
    // about 5.9 from both edges halfway, and ends 20 along the horizontal one.
    static void DrawCorners(DrawList& list, const Rect& hole, Vec2 radii) {
        const Vec2 half{hole.width / 2, hole.height / 2};
        for (const Vec2& side : {Vec2(-1, -1), Vec2(1, -1), Vec2(1, 1), Vec2(-1, 1)}) {
            const Vec2 corner = hole.Center() + side * half;
            const auto onArc = [&](int slice) {
                const float angle = std::numbers::pi_v<float> / 2 * slice / kSlicesPerCorner;
                return corner + side * radii * (Vec2(std::cos(angle), std::sin(angle)) - 1.f);
            };
            // A quad takes the corner and three points of the arc, so it spans two slices: six
            // quads for twelve slices. The number of slices must stay even, or the last quad would
            // overshoot the arc.
            for (int slice = 0; slice < kSlicesPerCorner; slice += 2) {
                Fill(list, corner, onArc(slice), onArc(slice + 1), onArc(slice + 2));
            }
        }
    }

    static void Fill(DrawList& list, Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
        list.AddQuad(nullptr, {Vertex{a}, Vertex{b}, Vertex{c}, Vertex{d}});
    }
};

}  // namespace

REGISTER(HighlightShade);
REGISTER(Highlight);
REGISTER(HighlightScreenUIController);

// Size, hand position and hand scale build on the values from the template, so a second call on
// the same instance would apply them twice.
void Highlight::SetData(const HighlightInfo& value) {
    info = value;
    GetTransform()->SetSize(GetTransform()->Size() * info.scale);
    GetTransform()->SetWorldPosition(info.offset);
    handTap->SetActive(info.handTap);
    handTap->SetPosition(handTap->Position() + info.handTapOffset);
    handTap->SetScale(handTap->Scale() * info.handTapScale);
    handTap->SetRotation(info.handTapRotationZ);
    // Moves the frame to its target at once instead of at the next update. Without a target this
    // changes nothing, and the position set above stays.
    LateUpdate();
}

// The limit holds for each axis: a radius of 50 on a size of 60 by 200 gives 30 and 50.
Vec2 Highlight::CornerRadii() const {
    return glm::min(Vec2(cornerRadius), GetTransform()->Size() / 2.f);
}

void Highlight::LateUpdate() {
    if (!info.target) return;
    const Rect target = EventSystem::ScreenRectOf(info.target);
    GetTransform()->SetWorldPosition(target.Center() + info.offset);
    if (highlightShape != HighlightShape::Rectangle) return;
    // Starts from the target's size, so repeated updates do not add up. A target of 100 by 40 with
    // scale 1.5 and padding 10 gives 170 by 80.
    GetTransform()->SetSize(Vec2(target.width, target.height) * info.scale + 2 * padding);
}

void Highlight::OnPointerDown(const PointerEvent&) {
    if (!info.inputEnabled) return;
    ui::PlaySound(ui::UISoundID::ButtonTap);
    Fire<HighlightClickedSignal>();
}

void HighlightScreenUIController::SetData(const Highlights& highlights) {
    // Goes backwards so that the first highlight is instantiated last. A shape without a template
    // is left out.
    for (const HighlightInfo& info : highlights | std::views::reverse) {
        const auto prefab =
            std::ranges::find(pfHighlightArray, info.highlightShape,
                              [](const auto& it) { return it.Prototype()->Shape(); });
        if (prefab != pfHighlightArray.end()) prefab->Instantiate(this)->SetData(info);
    }
}

}  // namespace corvane::tutorials
