#pragma once

#include <string>
#include <string_view>

namespace corvane::monetization {

/// A pack of the store's catalogue that its feature shows itself: the store puts the feature's
/// card on the bundles' shelf, and the card's own parts answer a tap, opening the feature's
/// screen rather than buying.
class StorePackCard {
public:
    /// The template of the card to show now; empty while the pack is not on offer.
    using Card = std::string (*)();

    /// For the catalogue's packs of this type, by its name ("BattlePass").
    StorePackCard(std::string_view packType, Card card);

    /// The card to show for a pack of this type; empty for none.
    static std::string CardFor(std::string_view packType);
};

}  // namespace corvane::monetization
