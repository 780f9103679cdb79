/*
 * Pairs plates that hold food with orders by exhaustive search, so that as much food as possible
 * counts towards an order. The constructor does the work: it lists the candidate orders of each
 * plate, then the search leaves its best result in `orderOf` and `progress`, which the other
 * methods only read. `GainOf` answers a what-if question by building a second matching from
 * changed holdings.
 */
#include "game/kitchen/drive/PlateMatching.h"

#include <algorithm>

namespace corvane::drive {

using namespace kitchen;

namespace {

/// So small that urgency only decides between equal amounts of food.
constexpr double kUrgencyStep = 0.002;

}  // namespace

PlateMatching::PlateMatching(const KitchenMenu& menu, std::vector<Holding> holdings, Orders wanted)
    : menu(menu), plates(std::move(holdings)), orders(std::move(wanted)) {
    for (const auto& [plate, held] : plates) {
        auto& fitting = candidates.emplace_back();
        for (int i = 0; i < std::ssize(orders) && !held.empty(); ++i) {
            if (menu.CanComplete(*plate, held, orders[i])) fitting.push_back(i);
        }
    }
    std::vector<int> chosen;
    Search(chosen, 0);
}

// The depth is the index of the plate being decided. The first full choice is kept because
// `progress` starts at -1, and a tie keeps the earlier find.
void PlateMatching::Search(std::vector<int>& chosen, double sum) {
    const std::size_t plate = chosen.size();
    if (plate == plates.size()) {
        if (sum <= progress) return;
        progress = sum;
        orderOf = chosen;
        return;
    }
    const auto tryOrder = [&](int order, double worth) {
        chosen.push_back(order);
        Search(chosen, sum + worth);
        chosen.pop_back();
    };
    Orders tried;
    for (const int order : candidates[plate]) {
        // Equal orders suit a plate equally, so once one is tried its twins are skipped; a twin
        // taken by an earlier plate does not count as tried.
        if (std::ranges::count(chosen, order) || std::ranges::count(tried, orders[order])) continue;
        tried.push_back(orders[order]);
        // Three ingredients towards order 2 are worth 3 * (1 - 0.002 * 2) = 2.988.
        tryOrder(order, plates[plate].held.size() * (1 - kUrgencyStep * order));
    }
    tryOrder(kNone, 0);
}

// Negative if the addition spoils the match: a lone plate going from two useful ingredients for
// order 0 to fitting nothing gives 0 - 2 = -2.
double PlateMatching::GainOf(Ref<AddToPlateLogic> plate, const IngredientNames& added) const {
    std::vector<Holding> after = plates;
    const auto changed = std::ranges::find(after, plate, &Holding::plate);
    if (changed == after.end()) return 0;
    std::ranges::copy(added, back_inserter(changed->held));
    return PlateMatching(menu, after, orders).Progress() - progress;
}

Orders PlateMatching::Missing() const {
    Orders missing;
    // Empty plates got no candidates, so they are still free here and go to the most urgent orders
    // left.
    std::vector<int> earmarks = orderOf;
    for (int order = 0; order < std::ssize(orders); ++order) {
        for (std::size_t i = 0; i < plates.size() && !std::ranges::count(earmarks, order); ++i) {
            const bool isFree = earmarks[i] == kNone && plates[i].held.empty();
            if (isFree && menu.CanComplete(*plates[i].plate, {}, orders[order]))
                earmarks[i] = order;
        }
        const auto plate = std::ranges::find(earmarks, order);
        if (plate == earmarks.end()) continue;
        missing.push_back(Without(orders[order], plates[plate - earmarks.begin()].held));
    }
    return missing;
}

std::vector<Ref<GameObject>> PlateMatching::Useless() const {
    std::vector<Ref<GameObject>> useless;
    for (std::size_t i = 0; i < plates.size(); ++i) {
        if (orderOf[i] == kNone && !plates[i].held.empty())
            useless.push_back(plates[i].plate->Object());
    }
    return useless;
}

std::vector<Ref<GameObject>> PlateMatching::Finished() const {
    std::vector<Ref<GameObject>> finished;
    for (std::size_t i = 0; i < plates.size(); ++i) {
        if (orderOf[i] != kNone && plates[i].held.size() == orders[orderOf[i]].size()) {
            finished.push_back(plates[i].plate->Object());
        }
    }
    return finished;
}

}  // namespace corvane::drive
