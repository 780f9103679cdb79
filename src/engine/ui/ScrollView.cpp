/*
 * Keeps one offset and turns it into the position of the content. Drags, the wheel, glides and
 * coasting all end in MoveTo, which stores the offset, places the content and reports the change;
 * LayOut places it again when sizes may have changed. LateUpdate measures the speed while a finger
 * drags and coasts on it afterwards, except during a glide. Offsets are limited by the content's
 * size, so methods that are asked for a place run LayOutNow before they work it out.
 */
#include "engine/ui/ScrollView.h"

#include "engine/input/Collider.h"
#include "engine/input/EventSystem.h"
#include "engine/reflect/Serialize.h"
#include "engine/support/Clock.h"
#include "engine/support/MathUtil.h"

namespace corvane::engine {

REGISTER(ScrollView);

namespace {

constexpr float kSpeedKeptPerSecond = 0.05f;
constexpr float kSlowestSpeed = 8;
constexpr float kSpringBackRate = 14;
constexpr float kOvershootBrakeRate = 40;
constexpr float kSpeedSmoothingRate = 20;
constexpr float kRubberBand = 0.55f;
constexpr float kCloseEnough = 0.5f;
constexpr float kShortestThumb = 0.1f;
constexpr float kWheelGlideSeconds = 0.12f;

}  // namespace

Vec2 ScrollView::MaxOffset() const {
    const Vec2 hidden = glm::max(content->Size() - GetTransform()->Size(), Vec2(0, 0));
    // The flags count as 0 or 1, so a direction that does not scroll has a limit of 0 and Clamped
    // pins it there.
    return hidden * Vec2(horizontal, vertical);
}

Vec2 ScrollView::Clamped(Vec2 value) const { return glm::clamp(value, Vec2(0, 0), MaxOffset()); }

void ScrollView::SetOffset(Vec2 value) {
    StopMovement();
    // A position still waiting would otherwise be applied by the layout below or a later one, and
    // replace this offset.
    pendingPosition.reset();
    LayOutNow(this);
    MoveTo(Clamped(value));
}

Vec2 ScrollView::NormalizedPosition() const {
    if (pendingPosition) return *pendingPosition;
    const Vec2 most = MaxOffset();
    return {InverseLerp(0, most.x, offset.x), InverseLerp(0, most.y, offset.y)};
}

void ScrollView::SetNormalizedPosition(Vec2 value) {
    // Until it takes part in the layout, neither the list nor what it holds has its size.
    if (!IsActiveAndEnabled()) {
        StopMovement();
        pendingPosition = value;
        return;
    }
    // MaxOffset is only right once the content has its size.
    LayOutNow(this);
    SetOffset(MaxOffset() * value);
}

Vec2 ScrollView::OffsetToCenter(AnyObject item) {
    LayOutNow(this);
    // Added up in local spaces, which stay sound while a popup is still scaled to nothing.
    Vec2 point = item.Get()->RawTransform().LocalRect().Center();
    // Each step carries the point from an object's space into its parent's, until it is in the
    // content's.
    for (GameObject* object = item.Get(); object && content->Object() != object;
         object = object->RawParent()) {
        point = object->RawTransform().LocalPosition() + point * object->RawTransform().Scale();
    }
    return Clamped(point - content->LocalRect().Min() - GetTransform()->Size() / 2.f);
}

ScrollView::CutItem ScrollView::ItemCutAt(Vec2 at) {
    LayOutNow(this);
    const int axis = horizontal ? 0 : 1;
    const float offset = Clamped(at)[axis];
    const Vec2 origin = content->LocalRect().Min();
    bool isFirst = true;
    for (GameObject* item : content->Object()->RawChildren()) {
        if (!item->IsActive()) continue;
        const Transform& place = item->RawTransform();
        const float start = place.LocalPosition()[axis] +
                            place.LocalRect().Min()[axis] * place.Scale()[axis] - origin[axis];
        const float end = start + place.Size()[axis] * place.Scale()[axis];
        if (offset >= end) {
            isFirst = false;
            continue;
        }
        // Relies on the children lying in order along the axis. With items at 0 to 100 and 112 to
        // 212, an offset of 50 cuts the first, while 105 falls in the gap and cuts none.
        if (offset <= start) break;
        CutItem cut{.item = item, .shown = Clamped({0, 0}), .hidden = Clamped({0, 0})};
        // The first item goes back to 0, so that any padding before it shows as well.
        cut.shown[axis] = isFirst ? 0 : start;
        cut.hidden[axis] = end;
        cut.shown = Clamped(cut.shown);
        cut.hidden = Clamped(cut.hidden);
        return cut;
    }
    return {};
}

RoutineHandle ScrollView::GlideTo(Vec2 target, float seconds) {
    if (seconds <= 0 || !IsActiveAndEnabled()) {
        SetOffset(target);
        return {};
    }
    StopMovement();
    // Kept in a member because OnWheel adds to it while the glide runs.
    glideTarget = target;
    return gliding = StartRoutine(Glide(seconds));
}

Routine ScrollView::Glide(float seconds) {
    const Vec2 from = offset;
    for (float t = 0; t < 1;) {
        co_await NextFrame();
        t = Clamp01(t + Clock::UnscaledDeltaTime() / seconds);
        // Eases out: half the time covers 0.5 * 1.5 = 0.75 of the way. The target is clamped anew
        // each frame, in case the content changes size meanwhile.
        MoveTo(Lerp(from, Clamped(glideTarget), t * (2 - t)));
    }
}

void ScrollView::StopMovement() {
    gliding.Stop();
    velocity = {0, 0};
}

void ScrollView::OnEnable() {
    JoinLayout(*this);
    if (!GetComponent<Drawable>()) Object()->AddComponent<Collider>();
}

void ScrollView::OnDisable() {
    StopMovement();
    // A view closed in mid-drag would otherwise still count as dragged when it opens again, and
    // neither coast nor accept a new drag.
    isDragging = false;
}

void ScrollView::LateUpdate() {
    const float seconds = Clock::UnscaledDeltaTime();
    // The speed below is a division by this time.
    if (seconds <= 0) return;
    if (!isDragging) {
        if (!gliding.IsRunning()) Coast(seconds);
    } else if (inertia) {
        const Vec2 speed = (offset - lastOffset) / seconds;
        // Blends in the newest speed by degrees, so that one uneven frame does not decide the
        // throw.
        velocity = Lerp(velocity, speed, Clamp01(seconds * kSpeedSmoothingRate));
    }
    lastOffset = offset;
}

void ScrollView::Coast(float seconds) {
    // The power makes the slowing independent of the frame rate: a speed of 1000 is 50 after one
    // second, however many frames that took.
    velocity *= std::pow(kSpeedKeptPerSecond, seconds);
    Vec2 next = offset + velocity * seconds;
    const Vec2 limit = Clamped(next);
    for (int axis = 0; axis < 2; ++axis) {
        float overshoot = next[axis] - limit[axis];
        if (overshoot != 0) velocity[axis] *= std::exp(-kOvershootBrakeRate * seconds);
        if (std::abs(velocity[axis]) < kSlowestSpeed) velocity[axis] = 0;
        overshoot *= std::exp(-kSpringBackRate * seconds);
        // What lies past the limit shrinks a little each frame and snaps to the limit within half
        // a unit. Without `elastic` it is dropped at once.
        next[axis] = limit[axis] + (elastic && std::abs(overshoot) > kCloseEnough ? overshoot : 0);
    }
    MoveTo(next);
}

Vec2 ScrollView::LocalPoint(Vec2 screenPoint) const {
    return GetTransform()->ToLocal(EventSystem::ToWorld(screenPoint, this));
}

bool ScrollView::AcceptsDrag(const PointerEvent& event) const {
    const Vec2 moved = glm::abs(event.position - event.pressPosition);
    // The comparison gives the axis, 1 for a mostly upright move and 0 otherwise, so a sideways
    // drag does not start on a list that only scrolls vertically.
    return !isDragging && Scrolls(moved.y > moved.x);
}

void ScrollView::OnBeginDrag(const PointerEvent& event) {
    StopMovement();
    isDragging = true;
    // Taken from where the press began, so the way covered before the drag was recognised is made
    // up. Pressed at 300 with an offset of 50, this is 350; a finger now at 200 then wants an
    // offset of 150.
    grabPoint = LocalPoint(event.pressPosition) + offset;
    onBeginDrag();
}

void ScrollView::OnDrag(const PointerEvent& event) {
    const Vec2 wanted = grabPoint - LocalPoint(event.position);
    MoveTo({Stretched(wanted.x, 0), Stretched(wanted.y, 1)});
}

float ScrollView::Stretched(float wanted, int axis) const {
    const float limit = Clamp(wanted, 0, MaxOffset()[axis]);
    const float view = GetTransform()->Size()[axis];
    if (!elastic || !Scrolls(axis) || view <= 0) return limit;
    const float pull = (wanted - limit) * kRubberBand;
    // Resistance grows with the distance and the result stays short of one view length: 100 past
    // the end of a view of 400 gives a pull of 55, shown as about 48.
    return limit + pull / (std::abs(pull) / view + 1);
}

void ScrollView::OnEndDrag(const PointerEvent&) {
    isDragging = false;
    onEndDrag();
}

void ScrollView::OnWheel(const PointerEvent& event) {
    if (isDragging) return;
    // Starting from the target of a running glide lets quick notches add up instead of losing what
    // is left of the last one.
    Vec2 target = gliding.IsRunning() ? glideTarget : offset;
    target[vertical] -= event.wheel.y * wheelStep;
    GlideTo(Clamped(target), kWheelGlideSeconds);
}

void ScrollView::MoveTo(Vec2 value) {
    // An unchanged offset stops here, so listeners hear nothing from the coasting of a view at
    // rest.
    if (std::exchange(offset, value) == value) return;
    PlaceContent();
    onValueChanged(NormalizedPosition());
}

void ScrollView::LayOut() {
    LayOutChildren(RawObject());
    // Must follow the layout of the children, which gives the content its size. Taking the value
    // out makes it apply once.
    if (pendingPosition) offset = Clamped(MaxOffset() * *std::exchange(pendingPosition, {}));
    PlaceContent();
    if (thumb) PlaceThumb();
}

void ScrollView::PlaceContent() {
    const Rect view = GetTransform()->LocalRect();
    const Rect rect = content->LocalRect();
    Vec2 position = content->LocalPosition();
    const float spare = std::max(view.width - rect.width, 0.f);
    // Content narrower than the view is centred: 300 in 500 starts 100 in. Height gets no such
    // share and starts at the top.
    if (horizontal) position.x = view.x - rect.x - offset.x + spare / 2;
    if (vertical) position.y = view.y - rect.y - offset.y;
    content->SetLocalPosition(position);
}

void ScrollView::PlaceThumb() {
    const int axis = vertical;
    const bool isNeeded = MaxOffset()[axis] > kCloseEnough;
    thumb->SetScale(isNeeded ? 1.f : 0.f);
    if (!isNeeded) return;
    // A view of 400 over content of 2000 gives a thumb of 0.2; halfway down, it spans 0.4 to 0.6
    // of its parent.
    const float share =
        std::max(GetTransform()->Size()[axis] / content->Size()[axis], kShortestThumb);
    Vec2 min{0, 0};
    Vec2 max{1, 1};
    min[axis] = NormalizedPosition()[axis] * (1 - share);
    max[axis] = min[axis] + share;
    thumb->SetAnchors(min, max);
}

}  // namespace corvane::engine
