/*
 * Links code that names events and states to the flow that runs them. Declared constants add
 * themselves to lists as they are built and leave them as they are destroyed. An event for
 * whatever is on top goes out through the state-machine signal, while requests about a named state
 * go straight to the running flow. The flow is fetched anew on each call, and with none running
 * the queries answer false or empty.
 */
#include "game/core/states/StateEvent.h"

#include <algorithm>

#include "engine/reflect/Codec.h"
#include "engine/ui/PicturesAhead.h"
#include "game/core/states/OnTop.h"
#include "game/core/states/RunningFlow.h"

namespace corvane::flow {

namespace {

// A static inside a function is built on first use, so constants in other source files can
// register during start-up whatever order those files are initialised in.
std::vector<const Event*>& Declarations() {
    static std::vector<const Event*> declarations;
    return declarations;
}

std::vector<const State*>& StateDeclarations() {
    static std::vector<const State*> declarations;
    return declarations;
}

// Gives both spellings of a path one form: "./src/a.cpp" becomes "src/a.cpp". The result is a view
// into the text passed in, not a copy.
std::string_view FromCheckout(std::string_view file) {
    if (file.starts_with("./")) file.remove_prefix(2);
    return file;
}

}  // namespace

Event::Event(std::string name, std::source_location where) : name(std::move(name)), where(where) {
    Declarations().push_back(this);
}

// The constructor it delegates to has already put the event in the list, so only the flag is left
// to set.
Event::Event(std::string name, HeardByCode, std::source_location where)
    : Event(std::move(name), where) {
    isHeardByCode = true;
}

Event::~Event() { std::erase(Declarations(), this); }

std::string_view Event::File() const { return FromCheckout(where.file_name()); }

const std::vector<const Event*>& Event::Declared() { return Declarations(); }

State::State(std::string name, std::source_location where) : name(std::move(name)), where(where) {
    StateDeclarations().push_back(this);
}

State::~State() { std::erase(StateDeclarations(), this); }

std::string_view State::File() const { return FromCheckout(where.file_name()); }

const std::vector<const State*>& State::Declared() { return StateDeclarations(); }

EventName EventName::FromJson(const Json& json) {
    return FromContent(engine::detail::ReadString(json));
}

engine::Event<const StateEvent&>& StateMachineEventSignal() {
    static engine::Event<const StateEvent&> signal;
    return signal;
}

void HearStateEvents(const engine::Action<const StateEvent&>& handler) {
    StateMachineEventSignal().Add(handler);
}

engine::Event<>& StateMachineStatesChangedSignal() {
    static engine::Event<> signal;
    return signal;
}

// By value: a handler may destroy the field that holds the name.
void Raise(EventName event) {
    if (!event.empty()) StateMachineEventSignal().Invoke(event.Name());
}

EventName FirstKnown(const std::vector<EventName>& events) {
    // The order of the list is the order of preference: if only the second of two names is known,
    // the second is returned.
    const auto known = std::ranges::find_if(
        events, [](const EventName& event) { return IsKnownEvent(event.Name()); });
    return known == events.end() ? EventName() : *known;
}

bool CloseState(std::string_view state) {
    const auto flow = RunningFlow();
    return flow && flow->Close(state);
}

bool RaiseForState(std::string_view state, EventName event) {
    // The comparison is by name, so a "Pop" that comes from content also closes the named state
    // instead of being raised for it.
    if (event == kPopEvent) return CloseState(state);
    const auto flow = RunningFlow();
    return flow && !event.empty() && flow->RaiseFor(state, event.Name());
}

bool Close(const State& state) { return CloseState(state.Name()); }

bool Raise(const State& state, EventName event) {
    return RaiseForState(state.Name(), std::move(event));
}

bool IsKnownEvent(std::string_view event) {
    const auto flow = RunningFlow();
    return flow && flow->HasEvent(event);
}

void ReadScreenAhead(const State& state) {
    const auto flow = RunningFlow();
    const std::string screen = flow ? flow->ScreenOf(state) : std::string();
    if (!screen.empty()) engine::PicturesAhead::Read(engine::AnyTemplate(screen));
}

bool IsStateActive(std::string_view state) {
    const auto flow = RunningFlow();
    return flow && flow->IsActive(state);
}

bool IsStateQueued(std::string_view state) {
    const auto flow = RunningFlow();
    // The stack holds every entered state, so a covered or paused one counts too, unlike in
    // `IsStateActive`.
    return flow && std::ranges::count(flow->StateStack(), state) > 0;
}

std::string TopStateName() {
    const auto flow = RunningFlow();
    const auto stack = flow ? flow->StateStack() : std::vector<std::string>{};
    return stack.empty() ? std::string() : stack.back();
}

}  // namespace corvane::flow
