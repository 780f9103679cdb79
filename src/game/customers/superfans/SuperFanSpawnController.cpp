/*
 * Turns one regular customer of a level's plan into the superfan whom the player activated, then
 * finds the character to play it. TryAddSuperFanInCustomerCollection draws the customer from the
 * range that EntryRange gives and remembers it in superfan. GetSelectedSuperfan compares the free
 * characters with that choice, so the plan has to be handled first.
 */
#include "game/customers/superfans/SuperFanSpawnController.h"

#include "game/core/Core.h"
#include "game/core/level/Levels.h"
#include "game/core/tutorials/TutorialStatus.h"
#include "game/customers/public/SuperfanSettings.h"
#include "game/level/public/ISuperfanSystem.h"

namespace corvane::customers {

REGISTER(SuperFanSpawnController);

namespace {

// Both bounds are clamped to the plan, and a range whose first is at or past end yields an empty
// list.
CustomerPlan RegularsBetween(const CustomerPlan& plan, int first, int end) {
    CustomerPlan regulars;
    for (int i = std::max(first, 0); i < end && i < std::ssize(plan); ++i) {
        if (plan[i]->customerType == CustomerType::Regular) regulars.push_back(plan[i]);
    }
    return regulars;
}

}  // namespace

void SuperFanSpawnController::TryAddSuperFanInCustomerCollection(const CustomerPlan& plan) {
    superfan = nullptr;
    auto* system = DependencyResolver::Resolve<level::ISuperfanSystem>();
    if (!system || system->activatedSuperfanId == SuperfanType::None) return;

    const int planSize = static_cast<int>(plan.size());
    const auto [first, end] = EntryRange(system->activatedSuperfanId, planSize);
    CustomerPlan regulars = RegularsBetween(plan, first, end);
    // A range without regulars falls back to the whole plan.
    if (regulars.empty()) regulars = RegularsBetween(plan, 0, planSize);
    if (regulars.empty()) return;

    superfan = Random::Stream("superfans").Pick(regulars);
    superfan->customerType = CustomerType::SuperFan;
    // The activation is used up only here, so a plan without regulars leaves it in place.
    superfan->superfanType = std::exchange(system->activatedSuperfanId, SuperfanType::None);
}

std::pair<int, int> SuperFanSpawnController::EntryRange(SuperfanType type, int planSize) const {
    const SuperfanSettings settings = SuperfanSettingsSource::Of(type);
    auto& loader = level::Levels();
    int first = normalMinIndex;
    // Keeps the last two places out: with 10 customers end is 8, so 7 is the last index allowed. A
    // timedLevelPercent of 50 would replace that end with 5.
    int end = planSize - 2;
    if (const auto& entries = settings.entries) {
        if (end >= entries->first) first = entries->first;
        end = std::min(end, entries->second);
    }
    if (settings.timedLevelPercent && loader.IsTg())
        end = *settings.timedLevelPercent * planSize / 100;
    if (settings.tutorialEntry && tutorials::TutorialStatus::isFTUELevel)
        first = *settings.tutorialEntry;
    return {first, end};
}

Ref<CustomerContainer> SuperFanSpawnController::GetSelectedSuperfan(
    const Customers& freeSuperfans) const {
    for (const auto& container : freeSuperfans) {
        if (superfan && container->superfanType == superfan->superfanType) return container;
    }
    Log::Error("Super Fan", "Couldn't find superfan in the customer details list");
    return Random::Stream("superfans").Pick(freeSuperfans);
}

}  // namespace corvane::customers
