// "expect superfan perks 3": since the level began, so many customers have had a superfan's
// perk: their patience filled and held, or their order taken as a loyal guest's.

#include "game/core/drive/Command.h"
#include "game/core/drive/Driver.h"
#include "game/customers/superfans/SuperfanBenefits.h"

namespace corvane::drive {

namespace {

void ExpectPerks(Driver&, const Arguments& arguments) {
    const int given = customers::SuperfanBenefitCustomerCounter::Me().Given();
    if (given < arguments.Number(0)) throw Failure(Format("{0} customers had a perk", given));
}

const Command commands[] = {{"expect superfan perks", ExpectPerks}};

}  // namespace

}  // namespace corvane::drive
