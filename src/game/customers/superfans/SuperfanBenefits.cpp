/*
 * Counts the benefits that a superfan's performance leaves for other customers and applies them
 * one at a time. Start loads the number from the settings, replacing what an earlier performer
 * left, and Offer draws on it. The mimer's effect changes the customer's type, which
 * RevertMimerBenefit undoes.
 */
#include "game/customers/superfans/SuperfanBenefits.h"

#include "game/customers/CustomerContainer.h"
#include "game/customers/bubble/CustomerOrderLayout.h"
#include "game/customers/public/SuperfanSettings.h"

namespace corvane::customers {

namespace {

void SetMimed(CustomerContainer& container, bool isMimed) {
    CustomerDetails& details = *container.customer->Details();
    details.isSuperfanBoosterActivated = isMimed;
    details.customerType = isMimed ? CustomerType::Loyal : CustomerType::Regular;
    // The type is held twice and the copies must agree: Offer reads this one, DishToBeServed the
    // one in the details.
    container.customerType = details.customerType;
}

}  // namespace

void SuperfanBenefitCustomerCounter::Start(SuperfanType performer) {
    kind = performer;
    benefitsLeft =
        kind == SuperfanType::None ? 0 : SuperfanSettingsSource::Of(kind).affectedCustomers;
}

void SuperfanBenefitCustomerCounter::Offer(CustomerContainer& container) {
    if (benefitsLeft <= 0 || container.customer->SuperFanBoosterActivated) return;
    // Counted before the type test: 3 benefits offered to one loyal and two regular customers
    // leave none, with 2 given.
    --benefitsLeft;
    if (container.customerType != CustomerType::Regular) return;

    container.customer->SuperFanBoosterActivated = true;
    ++given;
    if (kind == SuperfanType::Mimer) {
        SetMimed(container, true);
        container.orderLayout->ReplaceNormalCalloutsWithLoyalCallouts();
        return;
    }
    CustomerTimer& timer = *container.customerTimer;
    timer.ResetTimer();
    timer.PauseTimer();
    timer.ResumeTimerAfterSeconds(SuperfanSettingsSource::Of(kind).beatboxerPauseSeconds);
    container.orderLayout->ShowSuperfanVfx(true);
}

void RevertMimerBenefit(CustomerContainer& container) {
    // The flag tells a mimed customer from one who was loyal anyway and must stay so.
    if (container.customer->Details()->isSuperfanBoosterActivated) SetMimed(container, false);
}

}  // namespace corvane::customers
