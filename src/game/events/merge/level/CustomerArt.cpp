#include "game/events/merge/level/CustomerArt.h"

#include <algorithm>

namespace corvane::merge {

REGISTER(CustomerArtAnimator);
REGISTER(CustomerArtHolder);

void CustomerArtAnimator::SetTrigger(std::string_view trigger) {
    if (animator && !trigger.empty()) animator->SetTrigger(trigger);
}

void CustomerArtAnimator::Dress(Ref<Sprite> outfit) {
    if (!outfitPart || !outfit) return;
    outfitPart->SetSprite(outfit);
    outfitPart->Object()->SetActive(true);
}

void CustomerArtAnimator::Check(ContentReport& report) {
    // The moods of a customer that leaves; those of its patience are the level's data.
    if (animator) animator->RequireStates(report, {"Happy", "Angry"});
}

Template<CustomerArtAnimator> CustomerArtHolder::GetCustomerArtByType(CustomerTypes type) const {
    const auto holder = std::ranges::find(customerArts, type, &CustomerHolder::type);
    if (holder == customerArts.end() || holder->customerArts.empty()) return defaultCustomerArt;
    // A look is no part of play: it draws from the stream of looks.
    const auto& looks = holder->customerArts;
    const auto& look = Random::Cosmetic().Pick(looks);
    return look ? look : defaultCustomerArt;
}

void CustomerArtHolder::Check(ContentReport& report) {
    report.Require(static_cast<bool>(defaultCustomerArt), "no default look for a customer");
}

}  // namespace corvane::merge
