// The half of the event system that finds what is under a point.

#include <algorithm>
#include <ranges>

#include "engine/input/Collider.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawOrder.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/CachedCast.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace corvane::engine {

namespace {

/// Where in a rectangle to try a tap, as fractions of its size from the centre.
constexpr Vec2 kTapSpots[] = {{0, 0},         {0, -.3f},     {0, .3f},      {-.3f, 0},   {.3f, 0},
                              {-.45f, -.45f}, {.45f, -.45f}, {-.45f, .45f}, {.45f, .45f}};

// Components that are of another type, disabled or on an inactive object are passed over before
// `test` runs. Going through std::invoke lets `test` be a pointer to a member function, as in
// HandlesPointer, or a lambda, as in IsWithinReach.
template <class T, class Test>
bool HasRunning(const GameObject& object, Test test) {
    return std::ranges::any_of(object.RawComponents(), [&](const Component* component) {
        const auto* wanted = CachedCast<const T>(component);
        return wanted && component->IsActiveAndEnabled() && std::invoke(test, *wanted);
    });
}

bool HandlesPointer(const GameObject& object) {
    return HasRunning<IPointerHandler>(object, &IPointerHandler::TakesPointer);
}

// The search starts at the object itself and climbs to the root, so the nearest handler wins. Null
// comes back if there is none, or if null was given.
const GameObject* HandlerOf(const GameObject* object) {
    while (object && !HandlesPointer(*object)) object = object->RawParent();
    return object;
}

// One running group that lets pointers through, at any height above the object, is enough to put
// it out of reach. A group nearer to the object that does block them cannot undo that.
bool IsWithinReach(const GameObject& object) {
    const auto letsThrough = [](const CanvasGroup& group) { return !group.blocksRaycasts; };
    for (const GameObject* above = &object; above; above = above->RawParent()) {
        if (HasRunning<CanvasGroup>(*above, letsThrough)) return false;
    }
    return true;
}

/// Whether the drawable would stop a pointer if nothing above it let pointers through.
bool IsTarget(const Drawable& drawable) {
    const GameObject& object = drawable.RawObject();
    const auto* image = CachedCast<const Image>(&drawable);
    // A collider is a target by itself, and an image by its flag. Any other drawable counts only
    // if its object takes pointers and has no collider, because a collider then decides alone
    // which area reacts.
    return CachedCast<const Collider>(&drawable) || (image && image->raycastTarget) ||
           (HandlesPointer(object) && !object.GetComponent<Collider>());
}

bool StopsPointer(const Drawable& drawable) {
    return IsTarget(drawable) && IsWithinReach(drawable.RawObject());
}

Rect LocalBoundsOf(const Drawable& drawable) {
    if (auto* collider = CachedCast<const Collider>(&drawable)) return collider->LocalBounds();
    if (auto* sprite = CachedCast<const SpriteRenderer>(&drawable)) return sprite->LocalBounds();
    return drawable.RawObject().RawTransform().LocalRect();
}

bool Covers(const Drawable& drawable, Vec2 worldPoint) {
    if (auto* collider = CachedCast<const Collider>(&drawable)) {
        return collider->Contains(worldPoint);
    }
    // A collider judges its own shape in world coordinates. The others are rectangles in the
    // object's local space, so the point is brought into that space first.
    const Rect bounds = LocalBoundsOf(drawable);
    return !bounds.IsEmpty() &&
           bounds.Contains(drawable.RawObject().RawTransform().ToLocal(worldPoint));
}

// The clip is tested in screen coordinates whatever the item, but the drawable is tested in the
// space it is laid out in.
bool IsAt(const DrawOrder::Item& item, Vec2 screenPoint, Vec2 worldPoint) {
    return item.state->clip.Contains(screenPoint) &&
           Covers(*item.drawable, item.state->isScreenSpace ? screenPoint : worldPoint);
}

/// Offers each hit, topmost first, until `take` answers true. Most of what is drawn stops no
/// pointer, and that is quicker to tell than whether it covers the point.
template <class Take>
void VisitHits(Vec2 screenPoint, Take take) {
    const Vec2 worldPoint = Camera::ScreenToWorld(screenPoint);
    for (const DrawOrder::Item& item : DrawOrder::Current() | std::views::reverse) {
        if (!item.state->clip.Contains(screenPoint) || !IsTarget(*item.drawable)) continue;
        if (!Covers(*item.drawable, item.state->isScreenSpace ? screenPoint : worldPoint)) continue;
        // The climb through the parents comes last, as only few items get this far. An item out of
        // reach does not end the search: the ones below it still get their turn.
        if (IsWithinReach(item.drawable->RawObject()) && take(item.drawable->RawObject())) return;
    }
}

/// What stops pointers now, topmost first, for raycasts at many points: looking changes nothing,
/// so all of them see the same order.
class PointerStops {
public:
    // The climb through the parents is done once here for each drawable, not again for each point.
    // The list points into the current draw order, so it must not be kept beyond a change to that
    // order.
    PointerStops() {
        for (const DrawOrder::Item& item : DrawOrder::Current() | std::views::reverse) {
            if (StopsPointer(*item.drawable)) stops.push_back(&item);
        }
    }

    /// What `EventSystem::Raycast` would answer.
    GameObject* TopmostAt(Vec2 screenPoint) const {
        const Vec2 worldPoint = Camera::ScreenToWorld(screenPoint);
        for (const DrawOrder::Item* item : stops) {
            if (IsAt(*item, screenPoint, worldPoint)) return &item->drawable->RawObject();
        }
        return nullptr;
    }

private:
    std::vector<const DrawOrder::Item*> stops;
};

std::vector<Vec2> TapSpotsOn(const GameObject& object) {
    std::vector<Vec2> spots;
    for (const Ref<Drawable>& drawable : object.GetComponentsInChildren<Drawable>()) {
        const Rect bounds = LocalBoundsOf(*drawable);
        if (bounds.IsEmpty()) continue;
        // The spots of one drawable stay together, centre first and corners last, and TapPointOf
        // prefers earlier ones. On bounds of 100 by 40, {.3, 0} lies 30 to the side of the centre,
        // and {-.45, -.45} lies 45 and 18 away from it, just inside the corner.
        for (const Vec2& spot : kTapSpots) {
            const Vec2 point =
                drawable->GetTransform()->ToWorld(bounds.Center() + bounds.Size() * spot);
            spots.push_back(EventSystem::ToScreen(point, drawable));
        }
    }
    std::erase_if(spots, [](Vec2 spot) { return !Screen::ViewRect().Contains(spot); });
    return spots;
}

}  // namespace

Ref<GameObject> EventSystem::Raycast(Vec2 screenPoint) {
    Ref<GameObject> top;
    VisitHits(screenPoint, [&](GameObject& hit) {
        top = &hit;
        return true;
    });
    return top;
}

std::vector<Ref<GameObject>> EventSystem::RaycastAll(Vec2 screenPoint) {
    std::vector<Ref<GameObject>> hits;
    VisitHits(screenPoint, [&](GameObject& hit) {
        // Only a repeat directly after the same object is dropped. Drawables of A, A, B, A give
        // the list A, B, A.
        if (hits.empty() || hits.back() != &hit) hits.emplace_back(&hit);
        return false;
    });
    return hits;
}

bool EventSystem::IsOverUI(Vec2 screenPoint) {
    // Any hit on a screen canvas counts, not just the topmost.
    return std::ranges::any_of(RaycastAll(screenPoint), &Canvas::IsOnScreen);
}

Vec2 EventSystem::ToWorld(Vec2 screenPoint, AnyObject object) {
    return Canvas::IsOnScreen(object) ? screenPoint : Camera::ScreenToWorld(screenPoint);
}

Vec2 EventSystem::ToScreen(Vec2 worldPoint, AnyObject object) {
    return Canvas::IsOnScreen(object) ? worldPoint : Camera::WorldToScreen(worldPoint);
}

Rect EventSystem::ScreenRectOf(AnyObject object) {
    const Rect rect = object.Get()->GetTransform()->WorldRect();
    const Vec2 a = ToScreen(rect.Min(), object);
    const Vec2 b = ToScreen(rect.Max(), object);
    // The conversion may flip an axis, so the smaller and larger coordinates are sorted out again
    // afterwards.
    return Rect::FromCorners(glm::min(a, b), glm::max(a, b));
}

std::optional<Vec2> EventSystem::TapPointOf(AnyObject wanted) {
    const GameObject* object = wanted.Get();
    if (!object || !object->IsActive()) return std::nullopt;
    const std::vector<Vec2> spots = TapSpotsOn(*object);
    if (spots.empty()) return std::nullopt;
    const PointerStops stops;
    const GameObject* handler = HandlerOf(object);
    std::optional<Vec2> onInnerControl;
    for (const Vec2& spot : spots) {
        const GameObject* hit = stops.TopmostAt(spot);
        if (!hit) continue;
        const bool isOnIt = hit->IsInside(object);
        // This covers a part that takes no pointers itself, such as a label on a button: the hit
        // may then be on a parent that contains it.
        const bool isOnItsControl = handler != object && object->IsInside(hit);
        if (!isOnIt && !isOnItsControl) continue;
        // The tap would reach the same handler as one on the object itself, so no later spot can
        // be better.
        if (handler && HandlerOf(hit) == handler) return spot;
        // The hit is inside the object but goes to another handler, or to none. The first such
        // spot is kept in case no spot reaches the object's own handler.
        if (isOnIt && !onInnerControl) onInnerControl = spot;
    }
    return onInnerControl;
}

std::vector<Ref<GameObject>> EventSystem::Reactive() {
    std::vector<Ref<GameObject>> objects;
    for (const DrawOrder::Item& item : DrawOrder::Current()) {
        if (!StopsPointer(*item.drawable)) continue;
        GameObject* object = &item.drawable->RawObject();
        const bool isListed = !objects.empty() && objects.back() == object;
        // Something can stop pointers without anyone to handle them, and is then left out. The
        // list runs in draw order, the opposite way to a raycast.
        if (!isListed && HandlerOf(object)) objects.emplace_back(object);
    }
    return objects;
}

}  // namespace corvane::engine
