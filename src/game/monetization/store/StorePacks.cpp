/*
 * Collects card functions by pack type and asks the first registered match for its card.
 */
#include "game/monetization/public/StorePacks.h"

#include <vector>

namespace corvane::monetization {
namespace {

struct Kind {
    std::string packType;
    StorePackCard::Card card;
};

std::vector<Kind>& Kinds() {
    // Created on first use, so cards constructed during static initialization in other files can
    // register.
    static std::vector<Kind> kinds;
    return kinds;
}

}  // namespace

StorePackCard::StorePackCard(std::string_view packType, Card card) {
    Kinds().push_back({std::string(packType), card});
}

std::string StorePackCard::CardFor(std::string_view packType) {
    for (const Kind& kind : Kinds()) {
        if (kind.packType == packType) return kind.card();
    }
    return {};
}

}  // namespace corvane::monetization
