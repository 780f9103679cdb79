#pragma once

#include <source_location>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Callback.h"
#include "engine/support/Json.h"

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
    /// For an event that only code hears, on `StateMachineEventSignal`, and no flow handles.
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

/// Closes the top state.
inline const Event kPopEvent{"Pop"};
/// The back key, when no open screen took it.
inline const Event kBackEvent{"Back"};
/// From anywhere: loads the world map's scene and goes on to a due tutorial or the map itself.
inline const Event kPreGameEvent{"GoToPreGame"};
/// From anywhere within the world map's scene: closes everything above the map.
inline const Event kWorldMapEvent{"GoToWorldMap"};

/// The state-machine channel. The root machine listens to it; others may too.
engine::Event<const StateEvent&>& StateMachineEventSignal();
/// Raised after an event has changed the machine.
engine::Event<>& StateMachineStatesChangedSignal();

/// Offers an event to the state machine; the change is complete when this returns.
/// An empty name raises nothing.
void Raise(EventName event);
/// Closes whatever is on top: only for input that went to the top screen, as the back key does. A
/// state that ends itself, or a routine or a screen of its own, calls `Close` instead: by the time
/// it ends, another state may have opened over it.
inline void Pop() { Raise(kPopEvent); }
/// Closes this state wherever it stands, and only if it is entered; the states over it stay.
/// True if it was entered.
bool Close(std::string_view state);
/// Raises an event for this state's own way on: at once while it is the top of its machine and not
/// paused, else as soon as what covers it has closed. It never reaches another state, and it is
/// dropped if this visit of the state ends first. `kPopEvent` closes the state, as `Close` does.
/// False if the state is not entered.
bool RaiseFor(std::string_view state, EventName event);
/// Raises the first of these that some flow file knows: the way past an optional screen.
void RaiseFirstKnown(const std::vector<EventName>& events);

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

}  // namespace corvane::flow
