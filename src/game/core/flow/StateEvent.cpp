/*
 * Keeps the list of declared events and the state machine's two signals, and carries requests from
 * code to the running flow. `Raise` goes out over the signal to whoever listens, while closing a
 * state, raising for one state and the queries ask `RunningFlow` directly and answer false when
 * there is none.
 */
#include "game/core/flow/StateEvent.h"

#include <algorithm>

#include "engine/reflect/Codec.h"
#include "game/core/flow/RunningFlow.h"

namespace corvane::flow {

namespace {

// Built on first use, so an event that is a static in another file can join whatever the order of
// initialization.
std::vector<const Event*>& Declarations() {
    static std::vector<const Event*> declarations;
    return declarations;
}

}  // namespace

Event::Event(std::string name, std::source_location where) : name(std::move(name)), where(where) {
    Declarations().push_back(this);
}

Event::Event(std::string name, HeardByCode, std::source_location where)
    : Event(std::move(name), where) {
    isHeardByCode = true;
}

// The list holds bare pointers, so an event must leave it before its memory goes.
Event::~Event() { std::erase(Declarations(), this); }

std::string_view Event::File() const {
    std::string_view file = where.file_name();
    // Makes "./src/a.cpp" and "src/a.cpp" the same path.
    if (file.starts_with("./")) file.remove_prefix(2);
    return file;
}

const std::vector<const Event*>& Event::Declared() { return Declarations(); }

EventName EventName::FromJson(const Json& json) {
    return FromContent(engine::detail::ReadString(json));
}

engine::Event<const StateEvent&>& StateMachineEventSignal() {
    static engine::Event<const StateEvent&> signal;
    return signal;
}

engine::Event<>& StateMachineStatesChangedSignal() {
    static engine::Event<> signal;
    return signal;
}

// By value: a handler may destroy the field that holds the name.
void Raise(EventName event) {
    if (!event.empty()) StateMachineEventSignal().Invoke(event.Name());
}

void RaiseFirstKnown(const std::vector<EventName>& events) {
    // With no flow running no name is known, and nothing is raised.
    const auto known = std::ranges::find_if(
        events, [](const EventName& event) { return IsKnownEvent(event.Name()); });
    if (known != events.end()) Raise(*known);
}

bool Close(std::string_view state) {
    const auto flow = RunningFlow();
    return flow && flow->Close(state);
}

bool RaiseFor(std::string_view state, EventName event) {
    // A pop sent through the signal would close the top state, which may be another one than this.
    if (event == kPopEvent) return Close(state);
    const auto flow = RunningFlow();
    return flow && !event.empty() && flow->RaiseFor(state, event.Name());
}

bool IsKnownEvent(std::string_view event) {
    const auto flow = RunningFlow();
    return flow && flow->HasEvent(event);
}

bool IsStateActive(std::string_view state) {
    const auto flow = RunningFlow();
    return flow && flow->IsActive(state);
}

bool IsStateQueued(std::string_view state) {
    const auto flow = RunningFlow();
    return flow && std::ranges::count(flow->StateStack(), state) > 0;
}

}  // namespace corvane::flow
