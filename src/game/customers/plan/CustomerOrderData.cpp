/*
 * Builds the level's customer plan from its data, in steps that rely on their order. Dishes are
 * pooled by their shares, shuffled and dealt out to customers, whose number is then raised by
 * splitting orders and adding new ones. After that, kinds are handed out, the line is shuffled,
 * arrival times are set and superfans are placed.
 */
#include "game/customers/plan/CustomerOrderData.h"

#include <algorithm>

#include "game/core/level/Levels.h"
#include "game/customers/superfans/SuperFanSpawnController.h"
#include "game/level/public/LevelRandom.h"
#include "game/level/public/LevelWaitTimeResolver.h"

namespace corvane::customers {

REGISTER(CustomerOrderData);

namespace {

// A total of 12 at 30 percent is 3.6 and rounds to 4.
int ShareOf(int total, int percent) {
    return RoundToInt(static_cast<float>(total) * static_cast<float>(percent) / 100.f);
}

}  // namespace

void CustomerOrderData::OnEnable() { GenerateCustomerList(level::Levels().GetData()); }

void CustomerOrderData::GenerateCustomerList(const level::LevelData& level) {
    // Kept as a copy, because GrowTo and ShuffleCustomerData are public and read it later.
    levelData = level;
    CustomerDetailsCollection.clear();
    Order pool = GenerateProductList();
    // The pool comes grouped by dish, and neighbours in it go to the same customer.
    level::LevelRandom().Shuffle(pool);
    PopulateCustomerData(std::move(pool));
    SplitOrders();
    // A level ends when `custCount` customers have left, so that many must come.
    GrowTo(levelData.custCount);
    SetCustomerType();
    ShuffleCustomerData(0);
    // Comes last, since shuffling would move a superfan from its place in the line.
    if (const auto superfans = GetComponent<SuperFanSpawnController>()) {
        superfans->TryAddSuperFanInCustomerCollection(CustomerDetailsCollection);
    }
}

Order CustomerOrderData::GenerateProductList() const {
    Order pool;
    for (std::size_t i = 0; i < levelData.orderProb.size() && i < levelData.dishes.size(); ++i) {
        // Rounded shares can exceed the total: 5 dishes at 33, 33 and 34 percent give 2, 2 and 2,
        // so the last is cut to 1.
        const int room = levelData.maxDishCount - static_cast<int>(pool.size());
        const int count = std::min(room, ShareOf(levelData.maxDishCount, levelData.orderProb[i]));
        for (int n = 0; n < count; ++n) {
            pool.push_back(MakeShared<OrderedDish>(levelData.dishes[i].IngredientIds()));
        }
    }
    return pool;
}

void CustomerOrderData::PopulateCustomerData(Order pool) {
    for (std::size_t i = 0; i < levelData.serveProb.size(); ++i) {
        const std::size_t dishCount = i + 1;
        for (int n = ShareOf(levelData.custCount, levelData.serveProb[i]); n > 0; --n) {
            if (pool.empty()) return;
            const auto first = pool.end() - std::min(dishCount, pool.size());
            AddCustomer({first, pool.end()}, static_cast<int>(dishCount));
            pool.erase(first, pool.end());
        }
    }
}

// The first customer with several dishes gives up its last one until there are enough customers:
// orders of 3, 2 and 1 for five customers become 1, 2, 1, 1 and 1. The number of dishes stays the
// same.
void CustomerOrderData::SplitOrders() {
    while (std::ssize(CustomerDetailsCollection) < levelData.custCount) {
        const auto giver = std::ranges::find_if(
            CustomerDetailsCollection, [](const auto& it) { return it->dishes.size() > 1; });
        if (giver == CustomerDetailsCollection.end()) return;
        const auto dish = (*giver)->dishes.back();
        (*giver)->dishes.pop_back();
        AddCustomer({dish}, 1);
    }
}

void CustomerOrderData::GrowTo(int customerCount) {
    while (std::ssize(CustomerDetailsCollection) < customerCount && !levelData.dishes.empty()) {
        AddCustomer(
            {MakeShared<OrderedDish>(level::LevelRandom().Pick(levelData.dishes).IngredientIds())},
            1);
    }
}

// Sets neither kind nor arrival time. Later steps of GenerateCustomerList do, so after a separate
// GrowTo the new customers get a time only from ShuffleCustomerData.
void CustomerOrderData::AddCustomer(Order dishes, int noOfOrders) {
    const auto details = MakeShared<CustomerDetails>();
    details->dishes = std::move(dishes);
    details->noOfOrders = noOfOrders;
    details->maxWaitingTime = level::GetWaitTimeForLevel(levelData);
    CustomerDetailsCollection.push_back(details);
}

void CustomerOrderData::SetCustomerType() {
    auto next = CustomerDetailsCollection.begin();
    // Lists of unequal length are read up to the shorter one, and customers left over keep their
    // initial kind.
    const auto kinds =
        std::min(levelData.customerTypes.size(), levelData.customerTypesCount.size());
    for (std::size_t i = 0; i < kinds; ++i) {
        for (int n = 0; n < levelData.customerTypesCount[i]; ++n) {
            if (next == CustomerDetailsCollection.end()) return;
            (*next++)->customerType = levelData.customerTypes[i];
        }
    }
}

void CustomerOrderData::ShuffleCustomerData(int currentGameTime) {
    level::LevelRandom().Shuffle(CustomerDetailsCollection);
    for (const auto& details : CustomerDetailsCollection) {
        // Gaps add up along the line: starting at 0, gaps of 4 and 6 give 4 and 10.
        currentGameTime +=
            level::LevelRandom().Range(levelData.inTime.Min, levelData.inTime.Max + 2);
        details->inTime = currentGameTime;
    }
}

void CustomerOrderData::MakeAllCustomersRegular() {
    for (const auto& details : CustomerDetailsCollection) {
        details->customerType = CustomerType::Regular;
    }
}

}  // namespace corvane::customers
