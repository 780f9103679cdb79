#include "game/customers/superfans/SuperfanBenefits.h"

#include "game/clans/public/SuperFanLiveOps.h"
#include "game/customers/CustomerContainer.h"
#include "game/customers/bubble/CustomerOrderLayout.h"
#include "game/persistence/remote/DataController.h"

namespace corvane::customers {

namespace {

using Settings = persistence::DataController<clans::SuperFanLiveOps>;

void SetMimed(CustomerContainer& container, bool isMimed) {
    CustomerDetails& details = *container.customer->Details();
    details.isSuperfanBoosterActivated = isMimed;
    details.customerType = isMimed ? CustomerType::Loyal : CustomerType::Regular;
    container.customerType = details.customerType;
}

}  // namespace

void SuperfanBenefitCustomerCounter::Start(SuperfanType performer) {
    kind = performer;
    // The row of the performer is found by its name, "Beatboxer" or "Mimer".
    const auto* config = kind == SuperfanType::None
                             ? nullptr
                             : Settings::Data()->GetSuperFanConfigData(EnumName(kind));
    benefitsLeft = config ? config->affectedCustomersCount : 0;
}

void SuperfanBenefitCustomerCounter::Offer(CustomerContainer& container) {
    if (benefitsLeft <= 0 || container.customer->SuperFanBoosterActivated) return;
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
    timer.ResumeTimerAfterSeconds(Settings::Data()->beatBoxerBenefitResumeTimeInSeconds);
    container.orderLayout->ShowSuperfanVfx(true);
}

void RevertMimerBenefit(CustomerContainer& container) {
    if (container.customer->Details()->isSuperfanBoosterActivated) SetMimed(container, false);
}

}  // namespace corvane::customers
