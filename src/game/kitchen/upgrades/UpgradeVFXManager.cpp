/*
 * Keeps the ids of upgraded items in the preferences from the moment an upgrade completes until an
 * effect is due for them. The manager adds an id on the completion signal. Each VFXUpgradeable
 * later tries to take its own id when it is told to check, and plays its effect only if the id was
 * there. The list is read afresh and written back at each change, so no copy in memory can fall
 * out of step with it.
 */
#include "game/kitchen/upgrades/UpgradeVFXManager.h"

#include <algorithm>

#include "engine/support/Preferences.h"
#include "game/core/kitchen/GameplaySignals.h"
#include "game/core/upgrades/IUpgradeItems.h"

namespace corvane::kitchen {

REGISTER(UpgradeVFXManager);
REGISTER(VFXUpgradeable);

namespace {

constexpr std::string_view kPendingKey = "upgradevfx";
constexpr char kSeparator = '|';

std::vector<std::string> ReadPending() {
    const std::string stored = Preferences::GetString(kPendingKey);
    std::vector<std::string> ids;
    for (const auto& id : Split(stored, kSeparator)) {
        // Skips the empty pieces that a closing separator or an empty preference can leave.
        if (!id.empty()) ids.emplace_back(id);
    }
    return ids;
}

void WritePending(const std::vector<std::string>& ids) {
    std::string stored;
    // Every id is followed by a separator, so "a" and "b" are stored as "a|b|".
    for (const std::string& id : ids) stored += id + kSeparator;
    Preferences::SetString(kPendingKey, stored);
}

}  // namespace

bool UpgradeVFXManager::TakeID(std::string_view id) {
    auto ids = ReadPending();
    if (std::erase(ids, id) == 0) return false;
    WritePending(ids);
    return true;
}

void UpgradeVFXManager::OnUpgradeComplete(const upgrades::UpgradeCompletedSignalData& signal) {
    auto ids = ReadPending();
    // An id that still waits is not added twice, so two upgrades of one item before the next check
    // lead to one effect.
    if (std::ranges::count(ids, signal.upgradeItem->id) > 0) return;
    ids.push_back(signal.upgradeItem->id);
    WritePending(ids);
}

void VFXUpgradeable::OnEnable() {
    Subscribe<ShowUpradeVFXSignal>(&VFXUpgradeable::CheckNewUpgrade);
}

void VFXUpgradeable::CheckNewUpgrade() {
    const auto manager = UpgradeVFXManager::Instance();
    // Taking the id also removes it, so of several objects with the same id only the first to ask
    // plays the effect.
    if (!manager || !manager->TakeID(id)) return;
    const auto item = upgrades::FindUpgradeItem(id);
    if (!item) return;
    const auto places = vfxParent.empty() ? Object()->Children() : vfxParent;
    // Capacity 0 still gives one effect, and the number of places is the upper limit: capacity 3
    // with 2 places plays 2.
    const int count = std::min<int>(std::max(item->CurrentCapacity(), 1), places.size());
    for (int i = 0; i < count; ++i) Destroy(vfx.Instantiate(places[i]), manager->vfxDuration);
}

}  // namespace corvane::kitchen
