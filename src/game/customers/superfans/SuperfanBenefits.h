#pragma once

#include "game/core/Core.h"
#include "game/core/customers/CustomerSignals.h"

namespace corvane::customers {

/// Hands out the benefit of the superfan that performed last, to as many as it is good for.
/// The beatboxer fills and freezes a customer's patience; the mimer makes it take any dish.
class SuperfanBenefitCustomerCounter : public Singleton<SuperfanBenefitCustomerCounter> {
public:
    /// A new level: no benefit is left, and none has been given.
    void Reset() {
        Start(SuperfanType::None);
        given = 0;
    }
    void Start(SuperfanType performer);
    SuperfanType Kind() const { return kind; }
    /// Uses up one benefit, if any is left and the customer has none. Only a regular one gains.
    void Offer(CustomerContainer& container);
    /// The customers who gained a benefit since the level began.
    int Given() const { return given; }

private:
    SuperfanType kind = SuperfanType::None;
    int benefitsLeft = 0;
    int given = 0;
};

/// Makes a customer whom the mimer made loyal a regular one again.
void RevertMimerBenefit(CustomerContainer& container);

}  // namespace corvane::customers
