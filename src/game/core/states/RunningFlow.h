#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Engine.h"

namespace corvane::flow {

/// What the rest of the game asks of the flow while it runs. The flow's root machine answers once
/// it wakes; before that, and after it is gone, no event is known and no state entered.
class IRunningFlow {
public:
    virtual ~IRunningFlow() = default;

    /// True if some flow file has a transition for the event.
    virtual bool HasEvent(std::string_view event) const = 0;
    /// True if the state is the top of its machine and not paused.
    virtual bool IsActive(std::string_view state) const = 0;
    /// The names of the entered states, bottom first; a machine comes before its own states.
    virtual std::vector<std::string> StateStack() const = 0;
    /// When the top state was entered, by `NextInOpeningOrder`; 0 with none.
    virtual std::uint64_t TopStateOpenedAt() const = 0;
    /// Exits the state wherever it stands, and only if it is entered. True if it was.
    virtual bool Close(std::string_view state) = 0;
    /// Raises the event once the state is active again, at once if it is; drops it if this visit
    /// of the state ends first. True if the state is entered.
    virtual bool RaiseFor(std::string_view state, const std::string& event) = 0;
    /// The template that the state shows while it is entered; empty if it shows none.
    virtual std::string ScreenOf(std::string_view state) const = 0;
};

/// The flow that answers now, or none.
Ref<IRunningFlow> RunningFlow();
/// Lets this flow answer from now on, in place of any before it.
void ServeRunningFlow(Ref<IRunningFlow> flow);

}  // namespace corvane::flow
