#pragma once

#include <source_location>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Callback.h"
#include "engine/support/Json.h"

namespace corvane::engine {
class Component;
class Tracked;
}  // namespace corvane::engine

namespace corvane::flow {

/// The name of a request to change screens, as the state machine hears it.
using StateEvent = std::string;

/// An event that code raises, declared once as a constant:
///
///     const flow::Event kOpenTips{"OpenTips"};
///
/// Every declaration joins a list, and the content check fails on one that no flow handles, so a
/// misspelt name is caught before the game runs.
class Event {
public:
    /// For an event that only code hears, through `HearStateEvents`, and no flow handles.
    struct HeardByCode {};

    explicit Event(std::string name, std::source_location where = std::source_location::current());
    Event(std::string name, HeardByCode,
          std::source_location where = std::source_location::current());
    ~Event();
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    const std::string& Name() const { return name; }
    operator const std::string&() const { return name; }
    friend bool operator==(const Event& event, std::string_view name) { return event.name == name; }

    /// Where it is declared, from the top of the checkout.
    std::string_view File() const;
    unsigned Line() const { return where.line(); }

    bool IsHeardByCode() const { return isHeardByCode; }

    /// Every event declared in the program, in no particular order.
    static const std::vector<const Event*>& Declared();

private:
    std::string name;
    std::source_location where;
    bool isHeardByCode = false;
};

/// What may be raised: a declared event, or a name that content gives (a field of a screen, a
/// state or an asset, whose attributes the content check reads; see flow.md). A plain string is
/// neither, so code cannot raise a name that nothing checks.
class EventName {
public:
    EventName() = default;
    EventName(const Event& event) : name(event.Name()) {}
    /// A name read from content by code, such as an entry of a content table.
    static EventName FromContent(std::string name) {
        EventName event;
        event.name = std::move(name);
        return event;
    }

    const std::string& Name() const { return name; }
    operator const std::string&() const { return name; }
    bool empty() const { return name.empty(); }
    friend bool operator==(const EventName& event, std::string_view name) {
        return event.name == name;
    }
    friend bool operator==(const EventName& event, const Event& declared) {
        return event.name == declared.Name();
    }

    static EventName FromJson(const Json& json);
    Json ToJson() const { return Json(name); }

private:
    std::string name;
};

/// The back key, when no open screen took it.
inline const Event kBackEvent{"Back"};
/// From anywhere: loads the world map's scene and goes on to a due tutorial or the map itself.
inline const Event kPreGameEvent{"GoToPreGame"};
/// From anywhere within the world map's scene: closes everything above the map.
inline const Event kWorldMapEvent{"GoToWorldMap"};

/// A state that code names, declared once as a constant, as an event is:
///
///     const flow::State kTipsState{"Tips"};
///
/// The content check fails on one that no flow declares, so a misspelt state fails `./test`.
class State {
public:
    explicit State(std::string name, std::source_location where = std::source_location::current());
    ~State();
    State(const State&) = delete;
    State& operator=(const State&) = delete;

    const std::string& Name() const { return name; }
    operator std::string_view() const { return name; }

    /// Where it is declared, from the top of the checkout.
    std::string_view File() const;
    unsigned Line() const { return where.line(); }

    /// Every state declared in the program, in no particular order.
    static const std::vector<const State*>& Declared();

private:
    std::string name;
    std::source_location where;
};

/// Hears every event offered to the state machine, as long as the handler's owner lives.
void HearStateEvents(const engine::Action<const StateEvent&>& handler);
/// Raised after an event has changed the machine.
engine::Event<>& StateMachineStatesChangedSignal();

/// Closes this state wherever it stands, and only if it is entered; the states over it stay.
/// True if it was entered.
bool Close(const State& state);
/// Raises an event for this state's own way on: at once while it is the top of its machine and not
/// paused, else as soon as what covers it has closed. It never reaches another state, and it is
/// dropped if this visit of the state ends first. False if the state is not entered.
bool Raise(const State& state, EventName event);
/// Closes the state whose screen holds this part (or the manager's own), as a manager's `Close`
/// does. A screen that is closing, its state gone, belongs to no state, and closes nothing.
void Close(const engine::Component& part);
/// Raises an event for the state whose screen holds this part (or the manager's own), as a
/// manager's `Raise` does. What belongs to no state's screen (the map's own buttons, a system of
/// the whole game that opens a popup) speaks for no state: its raise reaches the top as it calls,
/// and never takes down what covers a state that it leads back to.
void Raise(const engine::Tracked& raiser, EventName event);
/// The first of these that some flow file knows, or none: the way past an optional screen.
EventName FirstKnown(const std::vector<EventName>& events);

/// True if some flow file has a transition for the event.
bool IsKnownEvent(std::string_view event);
inline bool IsKnownEvent(const Event& event) {
    return IsKnownEvent(std::string_view(event.Name()));
}
inline bool IsKnownEvent(const EventName& event) {
    return IsKnownEvent(std::string_view(event.Name()));
}
/// True if the state is the top of its machine and not paused.
bool IsStateActive(std::string_view state);
/// True if the state is entered, even with others stacked over it.
bool IsStateQueued(std::string_view state);
/// Reads ahead, on a thread of their own, the pictures of the screen of a state about to be
/// entered, so that the frame that opens it finds them read; it never waits for them.
void ReadScreenAhead(const State& state);
/// The name of the state on top, or empty before the flow runs. Only to read: what acts on the top
/// is the flow's own.
std::string TopStateName();
// A state that code names is a declared `flow::State`, which the content check reads.
bool IsStateActive(const char* state) = delete;
bool IsStateQueued(const char* state) = delete;

}  // namespace corvane::flow
