#include "game/customers/superfans/SuperFanSpawnController.h"

#include "game/clans/public/ISuperfanSystem.h"
#include "game/clans/public/SuperFanLiveOps.h"
#include "game/core/Core.h"
#include "game/core/level/Levels.h"
#include "game/core/tutorials/TutorialStatus.h"
#include "game/persistence/remote/DataController.h"

namespace corvane::customers {

REGISTER(SuperFanSpawnController);

namespace {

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
    auto* system = DependencyResolver::Resolve<clans::ISuperfanSystem>();
    if (!system || system->activatedSuperfanId == SuperfanType::None) return;

    const int planSize = static_cast<int>(plan.size());
    const auto [first, end] = EntryRange(system->activatedSuperfanId, planSize);
    CustomerPlan regulars = RegularsBetween(plan, first, end);
    if (regulars.empty()) regulars = RegularsBetween(plan, 0, planSize);
    if (regulars.empty()) return;

    superfan = Random::Stream("superfans").Pick(regulars);
    superfan->customerType = CustomerType::SuperFan;
    superfan->superfanType = std::exchange(system->activatedSuperfanId, SuperfanType::None);
}

std::pair<int, int> SuperFanSpawnController::EntryRange(SuperfanType type, int planSize) const {
    using clans::RangeFormatType;
    const auto settings = persistence::DataController<clans::SuperFanLiveOps>::Data();
    auto& loader = level::Levels();
    int first = normalMinIndex;
    int end = planSize - 2;
    if (const auto* config = settings->ConfigOf(type)) {
        if (end >= config->minEntryIndex) first = config->minEntryIndex;
        end = std::min(end, config->maxEntryIndex);
    }
    const auto* timed = settings->KitchenConfig("timer", RangeFormatType::Percentage);
    if (timed && loader.IsTg()) end = timed->customerSpawnValue * planSize / 100;
    const auto* tutorial = settings->KitchenConfig("ftue", RangeFormatType::Index);
    if (tutorial && tutorials::TutorialStatus::isFTUELevel) first = tutorial->customerSpawnValue;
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
