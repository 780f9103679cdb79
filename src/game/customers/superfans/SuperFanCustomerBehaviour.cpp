/*
 * Plays a superfan's farewell once its final dish is served. It starts the benefit, offers it to
 * other customers, shows the effect, plays the sound, and sets off the leaving animation and the
 * payout. The serve is announced only when SuperfanHappyExit is called back from that animation.
 */
#include "game/customers/superfans/SuperFanCustomerBehaviour.h"

#include "game/customers/CustomerManager.h"
#include "game/customers/figure/CustomerAnimator.h"
#include "game/customers/figure/CustomerSounds.h"
#include "game/customers/superfans/SuperfanBenefits.h"

namespace corvane::customers {

REGISTER(SuperFanCustomerBehaviour);

void SuperFanCustomerBehaviour::Awake() {
    customerContainer->customer->DidServeCallback.Add(this,
                                                      &SuperFanCustomerBehaviour::OnDishServed);
}

void SuperFanCustomerBehaviour::OnDishServed(const OrderedDish&, bool isFinalDish, int) {
    if (!isFinalDish) return;
    // Started before the loop, as Entertain reads the kind from this counter and makes its offers
    // there.
    SuperfanBenefitCustomerCounter::Me().Start(customerContainer->superfanType);
    for (const auto& other : GetComponentInParent<CustomerManager>()->ServableCustomers()) {
        if (other->customerType != CustomerType::SuperFan) Entertain(*other);
    }
    superfanVfx->SetActive(true);
    GetComponent<CustomerSounds>()->OnSuperfanServed();
    GetComponent<CustomerAnimator>()->TakeLeave(
        CustomerAnimation::SuperfanOnFinalDishServe,
        {this, &SuperFanCustomerBehaviour::SuperfanHappyExit});
    customerContainer->customer->PayoutSpecialCustomer();
}

void SuperFanCustomerBehaviour::Entertain(CustomerContainer& other) const {
    auto& benefits = SuperfanBenefitCustomerCounter::Me();
    // A Beatboxer reaches customers of other special kinds too and makes them dance; the other
    // superfans make offers to regular customers only.
    if (benefits.Kind() == SuperfanType::Beatboxer) {
        benefits.Offer(other);
        other.GetComponent<CustomerAnimator>()->Dance();
    } else if (other.customerType == CustomerType::Regular) {
        benefits.Offer(other);
    }
}

void SuperFanCustomerBehaviour::SuperfanHappyExit() {
    superfanVfx->SetActive(false);
    customerContainer->customer->AnnounceServed();
}

}  // namespace corvane::customers
