/*
 * Queues injected input and deals it out frame by frame. Host events and the `Inject` functions
 * all end in `pending`; `BeginFrame` clears what belonged to the last frame and applies the queue
 * in order until an `Apply` answers false. That item and those behind it wait, so quick input is
 * spread over frames instead of lost. The getters read the resulting state.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <deque>
#include <variant>

#include "engine/host/HostEvents.h"
#include "engine/scene/Frame.h"
#include "engine/support/Boundary.h"

namespace corvane::engine {

namespace {

struct WheelTurn {
    Vec2 notches;
};
using Injection = std::variant<Touch, WheelTurn, Key, std::string>;

// `pending` and `touches` carry over from frame to frame; `keys`, `typed` and `wheel` start empty
// in each.
struct State {
    std::deque<Injection> pending;
    std::vector<Touch> touches;
    std::vector<Key> keys;
    std::string typed;
    Vec2 lastPosition{0, 0};
    Vec2 wheel{0, 0};
    bool isMultiTouch = true;
    Event<Key> keyPressed;
    Event<const std::string&> textTyped;
};

State& TheState() {
    // Made on first use, so static initialisers elsewhere may call in, and never deleted, so it is
    // still there while other statics are destroyed.
    static State& state = *new State;
    return state;
}

// Each `Apply` answers false for what has to wait for the next frame.

bool Apply(State& state, const Touch& change) {
    const auto touch = std::ranges::find(state.touches, change.id, &Touch::id);
    if (touch == state.touches.end()) {
        // Moves of a mouse with no button down end here: they update only the position. So do the
        // later changes of a finger that was turned away.
        state.lastPosition = change.position;
        const bool isWelcome = state.isMultiTouch || state.touches.empty();
        if (change.phase == Touch::Phase::Began && isWelcome) state.touches.push_back(change);
        return true;
    }
    // A touch that began or ended in this frame takes no further change, so a quick tap shows its
    // press in one frame and its release in the next.
    if (touch->phase == Touch::Phase::Began || touch->IsOver()) return false;
    if (change.phase == Touch::Phase::Began) {
        touch->phase = Touch::Phase::Canceled;  // its release was lost
        // The new press stays queued; the next frame removes the cancelled touch and then lets it
        // in.
        return false;
    }
    touch->phase = change.phase;
    if (change.phase == Touch::Phase::Canceled) return true;
    // Several moves may fall in one frame, and their steps add up: from 0 to 5 to 12 gives a delta
    // of 12. The last phase wins.
    touch->delta += change.position - touch->position;
    touch->position = state.lastPosition = change.position;
    return true;
}

bool Apply(State& state, const WheelTurn& turn) {
    state.wheel += turn.notches;
    return true;
}

bool Apply(State& state, Key key) {
    // `WasKeyPressed` cannot tell one press from two, so a second press of the same key waits for
    // the next frame. Different keys may share one.
    if (Input::WasKeyPressed(key)) return false;
    state.keys.push_back(key);
    Guard("Input::KeyPressed", [&] { state.keyPressed(key); });
    return true;
}

bool Apply(State& state, const std::string& text) {
    // The tap that ends now may be the one that gives a field the keyboard.
    if (Input::WasPointerReleased()) return false;
    state.typed += text;
    // Listeners get only the new piece, while `TypedText` gathers the frame: "ab" and then "c"
    // reads "abc".
    Guard("Input::TextTyped", [&] { state.textTyped(text); });
    return true;
}

void BeginFrame() {
    State& state = TheState();
    std::erase_if(state.touches, [](const Touch& touch) { return touch.IsOver(); });
    for (Touch& touch : state.touches) {
        // Without this, a touch that began in the last frame would still count as new, and `Apply`
        // would hold back its changes for good.
        touch.phase = Touch::Phase::Stationary;
        touch.delta = {0, 0};
    }
    state.keys.clear();
    state.typed.clear();
    state.wheel = {0, 0};
    while (!state.pending.empty()) {
        // Taken out before it is applied, since listeners called from `Apply` may inject more or
        // reset the queue.
        Injection next = std::move(state.pending.front());
        state.pending.pop_front();
        if (std::visit([&](const auto& what) { return Apply(state, what); }, next)) continue;
        // Back at the front, so nothing overtakes it. After a tap and then text, the press comes
        // in the first frame, the release in the second and the text in the third.
        state.pending.push_front(std::move(next));
        break;
    }
}

bool AnyTouchIn(Touch::Phase phase) {
    return std::ranges::count(TheState().touches, phase, &Touch::phase) > 0;
}

void Inject(Injection what) { TheState().pending.push_back(std::move(what)); }

void OnHostTouch(int id, HostEvents::Touch change, Vec2 position) {
    switch (change) {
        case HostEvents::Touch::Down: return Input::InjectPointerDown(position, id);
        case HostEvents::Touch::Move: return Input::InjectPointerMove(position, id);
        case HostEvents::Touch::Up: return Input::InjectPointerUp(position, id);
        case HostEvents::Touch::Cancel: return Inject(Touch{id, Touch::Phase::Canceled, position});
    }
}

// The initialiser makes the subscriptions once, as the program starts.
const bool isListeningToHost = [] {
    // Keys cross over by number, so both enums must list the same keys in the same order; this
    // compares their last.
    static_assert(static_cast<int>(HostEvents::Key::DeveloperTools) ==
                  static_cast<int>(Key::DeveloperTools));
    HostEvents& host = HostEvents::Get();
    host.touched.Add(&OnHostTouch);
    host.scrolled.Add([](Vec2 position, float notches) {
        // The move goes first, so that the wheel is aimed at where the mouse is.
        Input::InjectPointerMove(position);
        Input::InjectWheel({0, notches});
    });
    host.keyPressed.Add([](HostEvents::Key key) { Input::InjectKey(static_cast<Key>(key)); });
    host.typed.Add(&Input::InjectText);
    Frame::FocusChanged().Add([](bool hasFocus) {
        if (!hasFocus) Input::CancelTouches();
    });
    return true;
}();

const FrameHook beginFrame(Phase::Input, &BeginFrame, -100);

}  // namespace

const std::vector<Touch>& Input::Touches() { return TheState().touches; }

Vec2 Input::PointerPosition() {
    // New touches are added at the back and removal keeps the order, so the front is the oldest.
    return Touches().empty() ? TheState().lastPosition : Touches().front().position;
}

bool Input::WasPointerPressed() { return AnyTouchIn(Touch::Phase::Began); }
// False with no touches, as `all_of` holds for an empty list.
bool Input::IsPointerHeld() { return !std::ranges::all_of(Touches(), &Touch::IsOver); }
bool Input::WasPointerReleased() { return AnyTouchIn(Touch::Phase::Ended); }
Vec2 Input::Wheel() { return TheState().wheel; }
bool Input::WasKeyPressed(Key key) { return std::ranges::count(TheState().keys, key) > 0; }
const std::string& Input::TypedText() { return TheState().typed; }
void Input::SetMultiTouchEnabled(bool isEnabled) { TheState().isMultiTouch = isEnabled; }
Event<Key>& Input::KeyPressed() { return TheState().keyPressed; }
Event<const std::string&>& Input::TextTyped() { return TheState().textTyped; }

void Input::InjectPointerDown(Vec2 position, int id) {
    Inject(Touch{id, Touch::Phase::Began, position});
}

void Input::InjectPointerMove(Vec2 position, int id) {
    Inject(Touch{id, Touch::Phase::Moved, position});
}

void Input::InjectPointerUp(Vec2 position, int id) {
    Inject(Touch{id, Touch::Phase::Ended, position});
}

void Input::InjectTap(Vec2 position) {
    InjectPointerDown(position);
    InjectPointerUp(position);
}

void Input::InjectWheel(Vec2 notches) { Inject(WheelTurn{notches}); }
void Input::InjectKey(Key key) { Inject(key); }
void Input::InjectText(std::string_view text) { Inject(std::string(text)); }

void Input::CancelTouches() {
    for (const Touch& touch : Touches()) {
        // Only queued, so the list is not changed while it is walked; the touches end in the next
        // `BeginFrame`.
        Inject(Touch{touch.id, Touch::Phase::Canceled, touch.position});
    }
}

void Input::Reset() {
    State& state = TheState();
    // The last position and all listeners stay, and this frame's keys, text and wheel last until
    // the next `BeginFrame`.
    state.pending.clear();
    state.touches.clear();
    state.isMultiTouch = true;
}

}  // namespace corvane::engine
