#pragma once

#include "game/core/customers/CustomerDetails.h"
#include "game/core/level/LevelData.h"

namespace corvane::customers {

/// Plans a level's customers: how many come, what they order, how long they wait and when they
/// may arrive.
class CustomerOrderData : public Component {
    COMPONENT(CustomerOrderData, Component)

public:
    void GenerateCustomerList(const level::LevelData& level);
    /// Puts the plan in a new order, with arrival times counted from this second.
    void ShuffleCustomerData(int currentGameTime);
    void MakeAllCustomersRegular();
    /// Plans one-dish customers until there are this many.
    void GrowTo(int customerCount);

    CustomerPlan CustomerDetailsCollection;

private:
    void OnEnable() override;
    Order GenerateProductList() const;
    void PopulateCustomerData(Order pool);
    void SplitOrders();
    void SetCustomerType();
    void AddCustomer(Order dishes, int noOfOrders);

    level::LevelData levelData;
};

}  // namespace corvane::customers
