/*
 * Follows each touch with a `Gesture` and sends pointer events to the objects it concerns. Once a
 * frame `Dispatch` carries on the gestures under way, then starts one for each new touch, then
 * sends the wheel. A gesture remembers which objects took its press, click, drag and hover, so
 * that each gets the matching end. The touches of `Input` have to be up to date for the frame
 * before this runs.
 */
#include "engine/input/EventSystem.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/scene/CachedCast.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Transform.h"
#include "engine/support/Boundary.h"
#include "engine/support/FrameCosts.h"

namespace corvane::engine {

namespace {

bool isEnabled = true;
float dragThreshold = 14;

/// The nearest object, from `start` upward, with an enabled handler that passes the test.
template <class Handler, class Test>
Ref<GameObject> FindHandler(const Ref<GameObject>& start, Test test) {
    // The search begins at the object itself, so an inner handler wins over its ancestors, and a
    // null start finds nothing.
    for (GameObject* object = start.Get(); object; object = object->RawParent()) {
        for (Component* component : object->RawComponents()) {
            const auto* handler = CachedCast<const Handler>(component);
            if (!handler || !component->IsActiveAndEnabled()) continue;
            if (handler->TakesPointer() && test(*handler)) return object;
        }
    }
    return nullptr;
}

template <class Handler>
Ref<GameObject> FindHandler(const Ref<GameObject>& start) {
    return FindHandler<Handler>(start, [](const Handler&) { return true; });
}

/// Every handler that is enabled now hears it, even if an earlier one hides the object.
template <class Handler>
void Send(Ref<GameObject> object, void (Handler::*method)(const PointerEvent&),
          const PointerEvent& event) {
    // Callers pass on what `FindHandler` gave without checking it, so null has to be accepted.
    if (!object) return;
    const CostScope cost([&] { return "pointer on " + object->Name(); });
    auto handlers = object->GetComponents<Handler>();
    std::erase_if(handlers, [](const Ref<Handler>& handler) {
        return !handler.template As<Component>()->IsActiveAndEnabled();
    });
    for (const Ref<Handler>& handler : handlers) {
        // Tested just before its own call, since handlers that ran earlier may have destroyed it.
        if (handler) Guard("Pointer event", [&] { (*handler.*method)(event); });
    }
}

/// One touch, from its press to its release.
class Gesture {
public:
    explicit Gesture(const Touch& touch) {
        event.pointerId = touch.id;
        event.position = event.pressPosition = touch.position;
    }

    int Id() const { return event.pointerId; }

    void Press() {
        // Sets the target that `origin` is taken from, and sends hover events ahead of the press.
        Aim();
        origin = event.target;
        pressed = FindHandler<IPointerPressHandler>(origin);
        clickable = FindHandler<IPointerClickHandler>(origin);
        Send(pressed, &IPointerPressHandler::OnPointerDown, event);
    }

    void Move(const Touch& touch) {
        event.position = touch.position;
        event.delta = touch.delta;
        Aim();
        // Measured straight from the press, not along the path: with a threshold of 14, being off
        // by (10, 10) is 14.1 and far enough, (10, 5) is 11.2 and not.
        const bool isFar = glm::distance(event.position, event.pressPosition) >= dragThreshold;
        // If every handler declines, `isDragging` stays false and the next move beyond the
        // threshold asks again.
        if (!event.isDragging && isFar) TryToDrag();
        Send(dragged, &IDragHandler::OnDrag, event);
    }

    void Release(bool mayClick) {
        event.delta = {0, 0};
        event.target = EventSystem::Raycast(event.position);
        // Compares handlers, not targets: a press on a button's icon and a release on its label is
        // a click if the button handles both. It is settled before `OnPointerUp` is sent, whose
        // handlers may move what lies there.
        const bool isClick =
            mayClick && clickable && clickable == FindHandler<IPointerClickHandler>(event.target);
        Send(pressed, &IPointerPressHandler::OnPointerUp, event);
        if (isClick) Send(clickable, &IPointerClickHandler::OnPointerClick, event);
        Send(dragged, &IDragHandler::OnEndDrag, event);
        Send(hovered, &IPointerHoverHandler::OnPointerExit, event);
    }

private:
    void Aim() {
        event.target = EventSystem::Raycast(event.position);
        const Ref<GameObject> now = FindHandler<IPointerHoverHandler>(event.target);
        if (now == hovered) return;
        // `hovered` already holds the new object while the old one hears its exit. Moving between
        // two children of one hover handler sends nothing.
        Send(std::exchange(hovered, now), &IPointerHoverHandler::OnPointerExit, event);
        Send(hovered, &IPointerHoverHandler::OnPointerEnter, event);
    }

    void TryToDrag() {
        // Searches from where the press landed, not from what is under the pointer now. `event`
        // already has the new position and delta, so a handler can judge the direction.
        dragged = FindHandler<IDragHandler>(
            origin, [&](const IDragHandler& handler) { return handler.AcceptsDrag(event); });
        if (!dragged) return;
        event.isDragging = true;
        clickable = nullptr;
        if (pressed != dragged) {
            // Clearing `pressed` keeps `Release` from sending a second `OnPointerUp`. An object
            // that handles both press and drag stays pressed until the release.
            Send(std::exchange(pressed, nullptr), &IPointerPressHandler::OnPointerUp, event);
        }
        Send(dragged, &IDragHandler::OnBeginDrag, event);
    }

    PointerEvent event;
    Ref<GameObject> origin;
    Ref<GameObject> pressed;
    Ref<GameObject> clickable;
    Ref<GameObject> dragged;
    Ref<GameObject> hovered;
};

std::vector<Gesture> gestures;

/// Moves a gesture on by a frame, and says whether it is over.
bool Continue(Gesture& gesture) {
    const auto found = std::ranges::find(Input::Touches(), gesture.Id(), &Touch::id);
    // A touch of the same id that has just begun is a new one, so the old gesture ends without a
    // click and `Dispatch` starts another.
    if (!isEnabled || found == Input::Touches().end() || found->phase == Touch::Phase::Began) {
        gesture.Release(false);
        return true;
    }
    // A copy: the gesture's handlers may change the touches.
    const Touch touch = *found;  // NOLINT(performance-unnecessary-copy-initialization)
    // Moves before it releases, so a last jump beyond the threshold in the ending frame still
    // becomes a drag and not a click.
    if (touch.delta != Vec2(0, 0)) gesture.Move(touch);
    if (touch.IsOver()) gesture.Release(touch.phase == Touch::Phase::Ended);
    return touch.IsOver();
}

void SendWheel() {
    PointerEvent event;
    event.position = Input::PointerPosition();
    event.wheel = Input::Wheel();
    event.target = EventSystem::Raycast(event.position);
    Send(FindHandler<IWheelHandler>(event.target), &IWheelHandler::OnWheel, event);
}

void Dispatch() {
    // Old gestures come first: one whose id is in use again has to end before its successor is
    // pressed.
    std::erase_if(gestures, &Continue);
    // Size and switch are read anew on each turn, because a handler may change the touches or turn
    // events off.
    for (std::size_t i = 0; isEnabled && i < Input::Touches().size(); ++i) {
        const Touch& touch = Input::Touches()[i];
        if (touch.phase == Touch::Phase::Began) gestures.emplace_back(touch).Press();
    }
    if (isEnabled && Input::Wheel() != Vec2(0, 0)) SendWheel();
}

const FrameHook dispatch(Phase::Input, &Dispatch);

}  // namespace

void EventSystem::SetEnabled(bool value) { isEnabled = value; }
bool EventSystem::IsEnabled() { return isEnabled; }

float EventSystem::DragThreshold() { return dragThreshold; }

}  // namespace corvane::engine
