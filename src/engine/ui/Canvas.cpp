#include "engine/ui/Canvas.h"

#include "engine/reflect/Serialize.h"
#include "engine/render/DrawOrder.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/Screen.h"
#include "engine/scene/CachedCast.h"
#include "engine/support/Clock.h"

namespace corvane::engine {

REGISTER(Canvas);
REGISTER(CanvasGroup);

namespace {

constexpr std::uint64_t kMostWarmingFrames = 8;

const Canvas* OutermostCanvas(const GameObject* object) {
    const Canvas* outermost = nullptr;
    for (; object; object = object->RawParent()) {
        for (const Component* component : object->RawComponents()) {
            if (const auto* canvas = CachedCast<const Canvas>(component)) outermost = canvas;
        }
    }
    return outermost;
}

}  // namespace

bool Canvas::IsRoot() const { return !OutermostCanvas(RawObject().RawParent()); }

bool Canvas::IsOnScreen(AnyObject object) {
    const Canvas* root = OutermostCanvas(object.Get());
    return root && !root->worldSpace;
}

SortingGroup::Scope Canvas::GetScope() const {
    if (overrideSorting) return Scope::Root;
    if (!IsRoot()) return Scope::None;
    return worldSpace ? Scope::Parent : Scope::Root;
}

void Canvas::Modify(DrawState& state) const {
    if (!state.isScreenSpace && !worldSpace) state.isScreenSpace = IsRoot();
    if (warmingFrame == kWarmed) return;
    // It waits no more than a few frames: then what is left is read at once.
    const std::uint64_t frame = Clock::FrameCount();
    if (frame == warmingFrame ||
        (frame < warmingFrame + kMostWarmingFrames && Rasterizer::IsWarmingLeft())) {
        state.isWarming = true;
    } else if (frame > warmingFrame) {
        warmingFrame = kWarmed;
    }
}

void Canvas::OnEnable() {
    if (!worldSpace && !showsAtOnce && IsRoot()) warmingFrame = Clock::FrameCount();
    JoinLayout(*this);
    CoverScreen();
}

void Canvas::LayOut() {
    CoverScreen();
    LayOutChildren(RawObject());
}

void Canvas::CoverScreen() {
    Transform& transform = RawObject().RawTransform();
    const bool coveredScreen = std::exchange(coversScreen, !worldSpace && IsRoot());
    if (coversScreen) {
        transform.SetSize(Screen::ViewSize());
    } else if (coveredScreen) {  // it has moved into another canvas
        transform.SetAnchors({0, 0}, {1, 1});
        transform.SetSizeDelta({0, 0});
    }
}

}  // namespace corvane::engine
