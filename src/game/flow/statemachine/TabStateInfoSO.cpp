/*
 * Finds tabs by their opening event and marks or clears the default one in place. No tab is ever
 * added, and marking one leaves the marks of others alone, so the first marked in list order wins.
 */
#include "game/flow/statemachine/TabStateInfoSO.h"

#include <algorithm>

namespace corvane::flow {

REGISTER(TabStateInfoSO);

TabState* TabStateInfoSO::GetTabByEvent() {
    const auto found = std::ranges::find_if(tabStates, &TabState::isDefaultTab);
    return found == tabStates.end() ? nullptr : &*found;
}

TabState* TabStateInfoSO::GetTabByEvent(const StateEvent& event) {
    const auto found = std::ranges::find(tabStates, event, &TabState::stateMachineEvent);
    return found == tabStates.end() ? nullptr : &*found;
}

bool TabStateInfoSO::TrySetTabForState(const StateEvent& event, std::string action) {
    TabState* tab = GetTabByEvent(event);
    // The whole entry is replaced, so an action stored earlier does not survive.
    if (tab) *tab = {event, true, std::move(action)};
    return tab != nullptr;
}

bool TabStateInfoSO::ResetToDefault(const StateEvent& event) {
    TabState* tab = GetTabByEvent(event);
    if (tab) *tab = {event, false, {}};
    return tab != nullptr;
}

}  // namespace corvane::flow
