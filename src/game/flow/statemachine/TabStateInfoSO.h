#pragma once

#include "engine/Engine.h"
#include "game/core/states/StateEvent.h"

namespace corvane::flow {

/// One tab of a screen, known by the event that opens it.
struct TabState {
    StateEvent stateMachineEvent;
    bool isDefaultTab = false;
    std::string actionToExecute;
    FIELDS(stateMachineEvent, isDefaultTab, actionToExecute)
};

/// Lets a caller mark the tab that a screen opens with. The screen clears the mark.
class TabStateInfoSO : public Asset {
    ASSET(TabStateInfoSO, Asset, tabStates)

public:
    /// The first marked tab, or null.
    TabState* GetTabByEvent();
    TabState* GetTabByEvent(const StateEvent& event);
    /// These answer false when the event has no tab.
    bool TrySetTabForState(const StateEvent& event, std::string action = {});
    bool ResetToDefault(const StateEvent& event);

    std::vector<TabState> tabStates;
};

}  // namespace corvane::flow
