/*
 * Draws the room's items, moves the camera by touch and wheel, and places the pins that open a
 * purchase. RoomItemView listens to the signal hub and shows either the saved variant or a
 * preview, and RoomPins::ShowCategory sends the signal that brings the views back to what is
 * saved. RoomCamera turns touches into a target position and a zoom, follows them smoothly, and
 * ends a drag in a glide that dies away. RoomPins projects each item's point through that camera
 * onto the UI every frame. The code here reads the room's record but does not write it.
 */
#include "game/room/RoomScene.h"

#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawGroup.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/states/StateEvent.h"
#include "game/core/ui/SoundSignals.h"
#include "game/core/ui/UI.h"
#include "game/room/RoomProgress.h"
#include "game/room/RoomScreens.h"

namespace corvane::room {

REGISTER(RoomItemView);
REGISTER(RoomCamera);
REGISTER(RoomPins);

namespace {

constexpr float kPopScale = 1.12f;
constexpr float kPopSeconds = 0.12f;

PlayerRoomSignalManager& Hub() { return PlayerRoomSignalManager::Me(); }

// Kept outside RoomPins, so the choice outlives the component and its next Start shows the same
// category again. 0 means none is chosen.
int selectedCategory = 0;

}  // namespace

// --- items ---

Ref<RoomItemView> RoomItemView::Of(std::uint32_t taskId) {
    for (const auto& item : FindObjectsOfType<RoomItemView>(true)) {
        if (item->taskId == taskId) return item;
    }
    return nullptr;
}

Vec2 RoomItemView::PinPoint() const {
    return (pinAnchor ? pinAnchor : GetTransform())->WorldPosition();
}

// Each listener added here has its match in OnDestroy, and the two lists must stay equal. The
// saved variant is shown at once, since no signal need come before the first change.
void RoomItemView::Start() {
    Hub().AddListener<OnItemSelectedEvent>({this, &RoomItemView::OnItemSelected});
    Hub().AddListener<OnItemPurchasedEvent>({this, &RoomItemView::OnItemPurchased});
    Hub().AddListener<CanShowRoomItemsEvent>({this, &RoomItemView::OnShowItems});
    Show(RoomProgress::GetSelectedItem(taskId), false);
}

void RoomItemView::OnDestroy() {
    Hub().RemoveListener<OnItemSelectedEvent>({this, &RoomItemView::OnItemSelected});
    Hub().RemoveListener<OnItemPurchasedEvent>({this, &RoomItemView::OnItemPurchased});
    Hub().RemoveListener<CanShowRoomItemsEvent>({this, &RoomItemView::OnShowItems});
}

void RoomItemView::OnItemSelected(const OnItemSelectedEvent& event) {
    if (event.taskId != taskId) return;
    Show(event.variantIndex, true);
    StartRoutine(Pop());
}

// Views with a swapDrawing play the change from the old variant to the new one; the others show
// the new one and pop. When nothing was shown before, the swap starts from variant 1, as there is
// no picture for 0. An event that is not a purchase only sets the picture, without any effect.
void RoomItemView::OnItemPurchased(const OnItemPurchasedEvent& event) {
    if (event.taskId != taskId) return;
    if (event.isPurchase && swapDrawing) {
        return Swap(event.previouslySelectedItemIndex != 0 ? event.previouslySelectedItemIndex : 1,
                    event.variantIndex);
    }
    Show(event.variantIndex, false);
    if (event.isPurchase) StartRoutine(Pop());
}

// The old picture stays on drawing while swapDrawing plays above it with the new one. The
// animation's callback then puts the new picture on drawing before it hides swapDrawing, so the
// item is not left showing the old variant.
void RoomItemView::Swap(std::uint32_t from, std::uint32_t to) {
    drawing->SetSprite(SpriteOf(from));
    swapDrawing->SetSprite(SpriteOf(to));
    swapDrawing->Object()->SetActive(true);
    swapDrawing->GetComponent<Animator>()->Play("Swap",
                                                {this, [this, to] {
                                                     drawing->SetSprite(SpriteOf(to));
                                                     swapDrawing->Object()->SetActive(false);
                                                 }});
}

Ref<Sprite> RoomItemView::SpriteOf(std::uint32_t variant) const {
    return Resources::Load<Sprite>("items/" + Format(spriteKey, variant));
}

void RoomItemView::OnShowItems(const CanShowRoomItemsEvent&) {
    Show(RoomProgress::GetSelectedItem(taskId), false);
}

// Variant 0 means nothing is chosen, and clears both the picture and the outline. The outline
// marks a preview of a variant not yet owned; a preview of an owned one goes without. Views
// without an outline object are allowed.
void RoomItemView::Show(std::uint32_t variant, bool isPreview) {
    if (variant == 0) {
        drawing->SetSprite(nullptr);
        if (outline) outline->SetActive(false);
        return;
    }
    const std::string key = Format(spriteKey, variant);
    drawing->SetSprite(SpriteOf(variant));
    if (!outline) return;
    const bool showsOutline = isPreview && !RoomProgress::IsPurchased(taskId, variant);
    outline->SetActive(showsOutline);
    if (showsOutline) outline->SetSprite(Resources::Load<Sprite>("outlines/" + key + "_Outline"));
}

// Both scales are absolute values, not factors on the current one, so pops that overlap cannot
// make the item grow step by step.
Routine RoomItemView::Pop() {
    const auto transform = GetTransform();
    transform->SetScale(kPopScale);
    co_await Seconds(kPopSeconds);
    transform->SetScale(1);
}

// --- camera ---

namespace {

/// A drag starts once a finger has moved this share of the screen, and not in its first moment;
/// over its first tenth of a second it catches up with where the finger came down.
constexpr float kDragStartShare = 0.05f;
constexpr double kDragStartSeconds = 0.01;
constexpr double kDragCatchUpSeconds = 0.1;
constexpr std::size_t kMomentumSteps = 5;

/// Distance on the screen, each axis as a share of the screen's side.
float ScreenShare(Vec2 from, Vec2 to) {
    const Vec2 view = Screen::ViewSize();
    return std::hypot((to.x - from.x) / view.x, (to.y - from.y) / view.y);
}

float Length(Vec2 v) { return std::hypot(v.x, v.y); }

}  // namespace

// Gives the share of the damping to apply, from 1 at share 0 down to 0.01 at share 1. A share of
// 0.35 lies halfway along the first span, and its curve gives 0.5 + 0.45 + 0.044, about 0.99; the
// steep fall comes after 0.7.
float RoomCamera::DampWeight(float speedShare) {
    // Keys of (share, weight, slope), joined by cubic Hermite curves.
    struct Key {
        float time, value, slope;
    };
    static constexpr Key keys[] = {{0, 1, 0}, {0.7f, 0.9f, -0.5f}, {1, 0.01f, -0.85f}};
    const float t = std::clamp(speedShare, 0.f, 1.f);
    // Picks the span that holds t and stops at the last one, because keys[i + 1] is read below.
    std::size_t i = 0;
    while (i + 2 < std::size(keys) && t > keys[i + 1].time) ++i;
    const Key& a = keys[i];
    const Key& b = keys[i + 1];
    const float span = b.time - a.time;
    const float u = (t - a.time) / span;
    const float u2 = u * u;
    const float u3 = u2 * u;
    return (2 * u3 - 3 * u2 + 1) * a.value + (u3 - 2 * u2 + u) * span * a.slope +
           (-2 * u3 + 3 * u2) * b.value + (u3 - u2) * span * b.slope;
}

void RoomCamera::Start() {
    camera = GetComponent<Camera>();
    camera->zoom = zoomDefault;
    // The target must start where the camera does, or the first follow step would pull it away.
    target = ClampTo(Bounds(), GetTransform()->Position());
    GetTransform()->SetPosition(target);
}

float RoomCamera::Zoom() const { return camera ? camera->zoom : zoomDefault; }

// The zoom at which the view still fits inside the room on both axes. A view of 1000 by 2000 over
// a room of 2000 by 2500 needs the larger of 0.5 and 0.8, so 0.8, unless zoomMin is higher.
float RoomCamera::LeastZoom() const {
    const Vec2 view = Screen::ViewSize();
    return std::max({zoomMin, view.x / roomSize.x, view.y / roomSize.y});
}

// Where the camera's centre may rest, with the room centred on the origin. A room 2000 wide seen
// through a view of 1000 at zoom 1 allows x from -500 to 500; at zoom 2 the view shows 500 and the
// range grows to -750 to 750. An axis on which the view is wider than the room is held at 0.
Rect RoomCamera::Bounds() const {
    const Vec2 half = roomSize / 2.f;
    const Vec2 visible = Screen::ViewSize() / Zoom() / 2.f;
    const Vec2 room = {std::max(half.x - visible.x, 0.f), std::max(half.y - visible.y, 0.f)};
    return Rect::FromCorners(-room, room);
}

Rect RoomCamera::DragBounds() const {
    const Rect rest = Bounds();
    const Vec2 margin{overdragMargin, overdragMargin};
    return Rect::FromCorners(Vec2(rest.x, rest.y) - margin,
                             Vec2(rest.Right(), rest.Bottom()) + margin);
}

// std::clamp needs its low end not above its high end; Bounds ensures this by never going below 0,
// and DragBounds only widens it.
Vec2 RoomCamera::ClampTo(const Rect& bounds, Vec2 point) const {
    return {std::clamp(point.x, bounds.x, bounds.Right()),
            std::clamp(point.y, bounds.y, bounds.Bottom())};
}

// Keeps the world point under screenPoint in place: the point is read before and after the zoom
// changes, and the camera moves by the difference. The target moves by the same shift, so that
// later following does not undo it. Near a wall the clamp wins and the point may slide.
void RoomCamera::ZoomAt(Vec2 screenPoint, float factor) {
    const Vec2 before = Camera::ScreenToWorld(screenPoint);
    // The upper limit is raised to LeastZoom when a large screen needs more than zoomMax, which
    // also keeps the clamp's limits in order.
    camera->zoom = std::clamp(camera->zoom * factor, LeastZoom(), std::max(zoomMax, LeastZoom()));
    const Vec2 shift = before - Camera::ScreenToWorld(screenPoint);
    GetTransform()->SetPosition(ClampTo(Bounds(), GetTransform()->Position() + shift));
    target = ClampTo(Bounds(), target + shift);
}

void RoomCamera::LateUpdate() {
    // Until the tutorial is completed the camera answers to no input at all.
    if (!camera || !roomRecord->isFTUECompleted) return;
    // A finger resting on the HUD or a popup holds the camera where it is.
    if (Input::IsPointerHeld() && EventSystem::IsOverUI(Input::PointerPosition())) return;
    const float seconds = static_cast<float>(Clock::DeltaTime());
    const double now = Clock::RealTime();
    const Vec2 wheel = Input::Wheel();
    if (wheel.y != 0 && !EventSystem::IsOverUI(Input::PointerPosition())) {
        ZoomAt(Input::PointerPosition(), std::pow(wheelStep, wheel.y));
    }
    // The order matters: the gestures set the target and the pinch distance, the pinch sets the
    // zoom, and the position is then held to bounds that depend on that zoom. The zoom springs
    // back only once no finger is steering, and the glide slows last, after it has moved the
    // camera.
    ReadGestures(now);
    UpdatePinch(seconds);
    UpdatePosition(seconds);
    if (!isPinching && !isDragging) SpringBackZoom(seconds);
    DecayMomentum(seconds, now);
}

// Sorts this frame's touches into one of four states: held off, pinching with two fingers,
// dragging with one, or waiting for a touch to become a drag. It sets only the state, the target
// and the pinch distance; the zoom and the position change in the Update methods that follow.
void RoomCamera::ReadGestures(double now) {
    std::vector<const Touch*> down;
    bool isFirstDown = false;
    for (const Touch& touch : Input::Touches()) {
        if (touch.phase == Touch::Phase::Began) {
            // A touch that begins on the UI blocks every gesture until all fingers are up, so a
            // finger sliding off a button does not start to drag the room.
            if (EventSystem::IsOverUI(touch.position)) isHeldOff = true;
            isFirstDown |= !finger && !isPinching;
        }
        if (!touch.IsOver()) down.push_back(&touch);
    }
    if (isHeldOff) {
        if (isDragging) StopDrag(now);
        isPinching = false;
        finger.reset();
        if (down.empty()) isHeldOff = false;
        return;
    }
    if (isFirstDown && !down.empty()) {
        // A touch stops the glide.
        momentum = {0, 0};
        finger = down.front()->id;
        downPoint = down.front()->position;
        downTime = now;
    }
    // A second finger turns a drag into a pinch. The drag's steps are dropped, so its speed does
    // not become a glide when the pinch ends.
    if (down.size() == 2 && !isPinching) {
        isDragging = false;
        steps.clear();
        return StartPinch(*down[0], *down[1]);
    }
    if (isPinching) {
        if (down.size() == 2) {
            pinchDistance = ScreenShare(down[0]->position, down[1]->position);
            return;
        }
        isPinching = false;
        steps.clear();
        // The finger left on the screen drags on from where it is.
        if (down.size() == 1) {
            finger = down.front()->id;
            downPoint = down.front()->position;
            StartDrag(down.front()->position, now);
        } else {
            finger.reset();
        }
        return;
    }
    const auto held = std::ranges::find_if(down, [&](const Touch* it) { return it->id == finger; });
    // The finger being followed has lifted or was never set. Only a real drag ends in a glide; a
    // short touch simply ends.
    if (held == down.end()) {
        if (isDragging) StopDrag(now);
        finger.reset();
        return;
    }
    const Touch& touch = **held;
    if (!isDragging) {
        // Both the time and the distance must be reached, so a tap with a slight tremble leaves
        // the room still. On a screen 1000 wide and 2000 high, 0.05 is 50 across or 100 down.
        if (now - downTime >= kDragStartSeconds &&
            ScreenShare(downPoint, touch.position) >= kDragStartShare) {
            StartDrag(touch.position - touch.delta, now);
        }
        return;
    }
    const float catchUp =
        std::clamp(static_cast<float>((now - dragStartTime) / kDragCatchUpSeconds), 0.f, 1.f);
    const Vec2 correction = (downPoint - dragStartPoint) * catchUp;
    const Vec2 moved = (touch.position + correction - dragStartPoint) / camera->zoom;
    // The camera goes against the finger, so that the room goes with it. The target may pass the
    // walls by the overdrag margin, and UpdatePosition brings it back after release.
    target = ClampTo(DragBounds(), dragStartCamera - moved);
}

// The target is set to the present position, so the camera does not jump toward an older one when
// following starts. Old steps are cleared, since they would count in this drag's glide.
void RoomCamera::StartDrag(Vec2 from, double now) {
    momentum = {0, 0};
    dragStartPoint = from;
    dragStartCamera = target = GetTransform()->Position();
    dragStartTime = now;
    isDragging = true;
    steps.clear();
}

// The glide's speed is the mean of the last steps kept by UpdatePosition, at most five, so one
// uneven frame counts for little. A finger that rests before it lifts leaves small steps and
// hardly any glide.
void RoomCamera::StopDrag(double now) {
    isDragging = false;
    if (steps.empty()) return;
    Vec2 sum{0, 0};
    for (const Vec2& step : steps) sum = sum + step;
    momentum = sum / static_cast<float>(steps.size());
    // Scales both axes alike, which keeps the direction: at a limit of 2000, a speed of 3000 is
    // multiplied by two thirds.
    if (const float speed = Length(momentum); speed > autoScrollVelocityMax) {
        momentum = momentum * (autoScrollVelocityMax / speed);
    }
    dragStopTime = now;
    steps.clear();
}

// All three distances start equal, so the first frame of a pinch leaves the zoom as it is. The
// target is set to the present position, so the camera holds its place while the fingers zoom.
void RoomCamera::StartPinch(const Touch& first, const Touch& second) {
    isPinching = true;
    pinchStartZoom = camera->zoom;
    pinchStartDistance = pinchDistance = pinchDistanceSmooth =
        ScreenShare(first.position, second.position);
    target = GetTransform()->Position();
}

void RoomCamera::UpdatePinch(float seconds) {
    if (!isPinching) return;
    pinchDistanceSmooth +=
        (pinchDistance - pinchDistanceSmooth) * std::clamp(seconds * followFactor, 0.f, 1.f);
    // The zoom follows the ratio of the distances: at a sensitivity of 1, fingers that go from 0.2
    // of the screen to 0.3 multiply the starting zoom by 1.5. The small floor in the division
    // covers fingers that start on the same point.
    const float distance =
        pinchStartDistance + zoomSensitivity * (pinchDistanceSmooth - pinchStartDistance);
    // Wider fingers, closer in; the zoom may go a little past its limits while they hold.
    const float zoom = pinchStartZoom * distance / std::max(pinchStartDistance, 1e-4f);
    camera->zoom = std::clamp(zoom, LeastZoom() - overzoomMargin,
                              std::max(zoomMax, LeastZoom()) + overzoomMargin);
}

// While a finger steers, the camera covers a share of the way to the target each frame and records
// its speed for the glide. Once released, the momentum carries it, and a spring pulls it in from
// beyond the walls.
void RoomCamera::UpdatePosition(float seconds) {
    Vec2 position = GetTransform()->Position();
    if (isDragging || isPinching) {
        const Vec2 next =
            position + (target - position) * std::clamp(seconds * followFactor, 0.f, 1.f);
        // A frame of no length has no speed, and the division would fail.
        if (seconds > 0) {
            steps.push_back((next - position) / seconds);
            if (steps.size() > kMomentumSteps) steps.erase(steps.begin());
        }
        position = next;
    }
    position = position + momentum * seconds;
    if (!isDragging && !isPinching) {
        // Past a wall, the camera is pulled back in, and the glide that way stops.
        const Rect rest = Bounds();
        const Vec2 inside = ClampTo(rest, position);
        const Vec2 back = inside - position;
        if (back.x != 0) momentum.x = 0;
        if (back.y != 0) momentum.y = 0;
        position = position + back * std::clamp(seconds * dragBackSpring, 0.f, 1.f);
        // The target follows the free camera, so the next gesture starts from here.
        target = position;
    }
    // The last limit: even a fast glide cannot carry the camera further out than the overdrag
    // margin.
    GetTransform()->SetPosition(ClampTo(DragBounds(), position));
}

void RoomCamera::SpringBackZoom(float seconds) {
    const float least = LeastZoom();
    const float most = std::max(zoomMax, least);
    const float zoom = camera->zoom;
    // Positive above the widest limit, negative below the least and 0 between them, so subtracting
    // a share of it always moves toward the nearer limit. A zoom of 2.2 with a limit of 2 gives
    // 0.2; with a share of 0.25 this frame ends at 2.15.
    const float excess = zoom > most ? zoom - most : zoom < least ? zoom - least : 0;
    if (std::abs(excess) < 1e-4f) {
        // The last trace is removed in one go, as steps that take a share of the rest would only
        // creep toward the limit.
        if (excess != 0) camera->zoom = zoom - excess;
        return;
    }
    const float step = excess * std::clamp(zoomBackSpring * seconds, 0.f, 1.f);
    camera->zoom = zoom - (std::abs(excess) < std::abs(step) ? excess : step);
}

void RoomCamera::DecayMomentum(float seconds, double now) {
    const float speed = Length(momentum);
    if (speed == 0) return;
    // Damping grows from nothing after the release, so the glide starts at the speed the finger
    // left it.
    const float ramp =
        std::clamp(static_cast<float>((now - dragStopTime) * dampRampPerSecond), 0.f, 1.f);
    // Full speed gives a share of 0 and full weight; as the glide slows, the weight falls, so it
    // fades out softly instead of halting.
    const float weight = DampWeight(1 - speed / autoScrollVelocityMax);
    const float decrement = ramp * autoScrollDamp * seconds * weight;
    // Once the loss reaches what speed is left, the momentum becomes exactly 0; going on would
    // turn the glide backwards.
    momentum = decrement >= speed ? Vec2{0, 0} : momentum * ((speed - decrement) / speed);
}

// --- pins ---

int RoomPins::SelectedCategory() { return selectedCategory; }

// Pins are matched to items by name: task 17 looks for a child called "pin17". An item without
// such a child, or whose child has no widget, gets no pin and cannot be tapped here.
void RoomPins::Start() {
    for (const auto& item : FindObjectsOfType<RoomItemView>()) {
        const auto found = Object()->Find(Format("pin{0}", item->TaskId()));
        const auto pin = found ? found->GetComponent<ui::UIWidget>() : nullptr;
        if (!pin) continue;
        pins.emplace_back(pin, item);
        if (const auto thumb = found->Find("thumb")) {
            thumb->GetComponent<Image>()->SetSprite(
                Resources::Load<Sprite>(Format("buttons/Task{0}_1", item->TaskId())));
        }
    }
    ui::HearTaps(*this, {this, &RoomPins::OnTap});
    ShowCategory(selectedCategory);
}

void RoomPins::OnTap(Ref<ui::UIWidget> widget) {
    // Taps on widgets that are not pins find no match and are left alone.
    for (const auto& [pin, item] : pins) {
        if (pin == widget) return OnPinClicked(item->TaskId());
    }
}

// Category 0 hides every pin, and any other shows the pins of its own tasks. Pins of tasks with
// nothing selected are drawn grey but still open the purchase when tapped.
void RoomPins::ShowCategory(int category) {
    selectedCategory = category;
    for (const auto& [pin, item] : pins) {
        const auto task = item->TaskId();
        pin->SetActive(category != 0 &&
                       static_cast<int>(RoomProgress::CategoryOf(task)) == category);
        const bool isFurnished = RoomProgress::GetSelectedItem(task) != 0;
        if (const auto look = pin->GetComponent<DrawGroup>()) look->isGrey = !isFurnished;
    }
    // Every item view answers this by showing its saved variant, so a preview left open does not
    // stay on when the category changes.
    Hub().SendSignal(CanShowRoomItemsEvent{});
    Hub().SendSignal(OnNavigationMenuSelected{category});
}

// Each pin is placed afresh from its item every frame, so the shifts made by KeepApart do not add
// up. Hidden pins are placed too but left out of that list, so they push no visible pin aside.
void RoomPins::LateUpdate() {
    std::vector<Ref<Transform>> shown;
    for (const auto& [pin, item] : pins) {
        if (!item) continue;
        const Vec2 screen = Camera::WorldToScreen(item->PinPoint());
        const Ref<Transform> place = pin->GetTransform();
        place->SetWorldPosition(EventSystem::ToWorld(screen, pin));
        if (pin->Object()->IsActiveSelf()) shown.push_back(place);
    }
    KeepApart(shown);
}

void RoomPins::KeepApart(const std::vector<Ref<Transform>>& shown) const {
    // Below the money and the way out, so that the HUD covers none.
    const float top = GetTransform()->WorldRect().y + kPinsTopMargin;
    for (const auto& place : shown) {
        const Rect rect = place->WorldRect();
        if (rect.y < top) place->SetWorldPosition(place->WorldPosition() + Vec2{0, top - rect.y});
    }
    // Items that stand close have pins that would cover one another, and a tap on the one below
    // would open the one above: each pin that overlaps one before it moves aside until it is clear.
    for (std::size_t pass = 0; pass < shown.size(); ++pass) {
        bool isClear = true;
        for (std::size_t i = 1; i < shown.size(); ++i) {
            for (std::size_t j = 0; j < i; ++j) {
                const Rect mine = shown[i]->WorldRect();
                const Rect other = shown[j]->WorldRect();
                if (!mine.Overlaps(other)) continue;
                isClear = false;
                // The pin moves to the side it already leans to, and right when the centres are
                // level. A pin from 60 to 160 over one from 0 to 100 moves 40 to the right, plus
                // the gap.
                const bool goesRight = mine.Center().x >= other.Center().x;
                const float shift = goesRight ? other.Right() - mine.x : other.x - mine.Right();
                shown[i]->SetWorldPosition(shown[i]->WorldPosition() +
                                           Vec2{shift + (goesRight ? kPinGap : -kPinGap), 0});
            }
        }
        // A shift can push a pin onto another one, so the check runs again until a pass finds no
        // overlap. The number of passes is limited to the number of pins, so a crowd that cannot
        // be parted does not hang the frame.
        if (isClear) return;
    }
}

void RoomPins::OnPinClicked(std::uint32_t taskId) {
    ui::PlaySound(ui::UISoundID::ButtonTap);
    OpenPurchase(*this, taskId);
}

}  // namespace corvane::room
