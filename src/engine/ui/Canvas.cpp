/*
 * Finds the outermost canvas by walking up the parents, and from that settles how a canvas sorts,
 * whether it ignores the camera and whether it takes the view's size. That size is set on enabling
 * and again at each layout, before the children are laid out within it.
 */
#include "engine/ui/Canvas.h"

#include "engine/reflect/Serialize.h"
#include "engine/render/DrawOrder.h"
#include "engine/render/Screen.h"
#include "engine/scene/CachedCast.h"

namespace corvane::engine {

REGISTER(Canvas);
REGISTER(CanvasGroup);

namespace {

// The walk does not stop at the first find: each higher canvas replaces the last. Null if there is
// none.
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
}

void Canvas::OnEnable() {
    JoinLayout(*this);
    CoverScreen();
}

void Canvas::LayOut() {
    CoverScreen();
    LayOutChildren(RawObject());
}

void Canvas::CoverScreen() {
    Transform& transform = RawObject().RawTransform();
    // The old value tells a canvas that has just stopped covering the screen from one that never
    // did, whose own placement must stay.
    const bool coveredScreen = std::exchange(coversScreen, !worldSpace && IsRoot());
    if (coversScreen) {
        transform.SetSize(Screen::ViewSize());
    } else if (coveredScreen) {  // it has moved into another canvas
        transform.SetAnchors({0, 0}, {1, 1});
        transform.SetSizeDelta({0, 0});
    }
}

}  // namespace corvane::engine
