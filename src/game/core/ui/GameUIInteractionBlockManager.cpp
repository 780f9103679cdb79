/*
 * Keeps the list of holds on taps and shows the blocker object while at least one of them isn't
 * covered. A TapBlock carries only a key; the state and code place of its hold sit in the
 * manager's `holds` under that key. Hold and Lift refresh the blocker at once, and LateUpdate does
 * it again, because a change of state can cover or uncover a hold without either being called.
 */
#include "game/core/ui/GameUIInteractionBlockManager.h"

#include <algorithm>
#include <filesystem>

#include "game/core/states/StateEvent.h"

namespace corvane::ui {

REGISTER(GameUIInteractionBlockManager);

namespace {
// Shared by all managers in turn, so a key left from an earlier one can't match a new hold. The
// first key given out is 1, as 0 means no hold.
std::uint64_t lastKey = 0;
}  // namespace

void TapBlock::Hold(std::source_location where) {
    const auto manager = GameUIInteractionBlockManager::Instance();
    if (!manager) return;
    const std::string state = flow::TopStateName();
    const std::string holder = Format(
        "{0}:{1}", std::filesystem::path(where.file_name()).filename().string(), where.line());
    auto& holds = manager->holds;
    const auto held = std::ranges::find(holds, key, &GameUIInteractionBlockManager::Held::key);
    // A key that this manager doesn't list gets a new entry under a new key. A listed one is
    // changed in place, so it keeps its rank in the order that Owner reads.
    if (key != 0 && held != holds.end()) {
        held->state = state;
        held->holder = holder;
    } else {
        key = ++lastKey;
        holds.push_back({key, state, holder});
    }
    manager->Show();
    Log::Debug("UI", Format("[Interaction blocker] Taps held over '{0}' by {1}", state, holder));
}

void TapBlock::Lift() {
    // Cleared before the manager is looked up, so the block ends up empty even when there is no
    // manager, and a second Lift does nothing.
    const std::uint64_t lifted = std::exchange(key, 0);
    if (lifted == 0) return;
    const auto manager = GameUIInteractionBlockManager::Instance();
    if (!manager) return;
    std::erase_if(manager->holds, [lifted](const auto& held) { return held.key == lifted; });
    manager->Show();
    Log::Debug("UI", "[Interaction blocker] A hold on taps lifted");
}

bool TapBlock::IsHeld() const {
    const auto manager = GameUIInteractionBlockManager::Instance();
    if (key == 0 || !manager) return false;
    const auto& holds = manager->holds;
    return std::ranges::find(holds, key, &GameUIInteractionBlockManager::Held::key) != holds.end();
}

bool GameUIInteractionBlockManager::IsUiBlockerOn() {
    const auto manager = Instance();
    return manager && std::ranges::any_of(manager->holds, [&](const Held& held) {
               return !manager->IsCovered(held);
           });
}

std::string GameUIInteractionBlockManager::Owner() {
    const auto manager = Instance();
    return manager && !manager->holds.empty() ? manager->holds.back().state : std::string();
}

std::vector<GameUIInteractionBlockManager::Standing> GameUIInteractionBlockManager::Holds() {
    std::vector<Standing> standing;
    if (const auto manager = Instance()) {
        for (const Held& held : manager->holds) {
            standing.push_back({held.holder, held.state, manager->IsCovered(held)});
        }
    }
    return standing;
}

bool GameUIInteractionBlockManager::IsCovered(const Held& held) const {
    if (held.state.empty()) return false;
    // A hold whose state has gone stays as it was made: what the flow did meanwhile (a scene load
    // behind the loading screen) is not a cover.
    return flow::IsStateQueued(held.state) && !flow::IsStateActive(held.state);
}

}  // namespace corvane::ui
