/*
 * Keeps a component's layer and order, and invalidates the drawing order when either really
 * changes. The layer is stored by name and looked up in one shared list whenever its index is
 * asked for.
 */
#include "engine/render/Sortable.h"

#include <algorithm>

#include "engine/assets/ContentReport.h"
#include "engine/reflect/Serialize.h"
#include "engine/render/DrawOrder.h"

namespace corvane::engine {

/// The names of the layers, from back to front.
class SortingLayers : public Asset {
    ASSET(SortingLayers, Asset, layers)

public:
    static std::optional<int> IndexOf(std::string_view name) {
        static Ref<SortingLayers> list;
        if (!list) list = Resources::Only<SortingLayers>();
        const auto found = std::ranges::find(list->layers, name);
        if (found == list->layers.end()) return std::nullopt;
        // With the layers Back, Default, Front, the results are -1, 0 and 1.
        return found - std::ranges::find(list->layers, "Default");
    }

private:
    std::vector<std::string> layers;
};

REGISTER(SortingLayers);
REGISTER(Sortable);

void Sortable::SetSortingLayer(std::string_view layer) {
    if (layer == sortingLayer) return;
    sortingLayer = layer;
    DrawOrder::Invalidate();
}

void Sortable::SetSortingOrder(int order) {
    // `std::exchange` stores the new order and returns the old one, so setting the same order
    // again invalidates nothing.
    if (std::exchange(sortingOrder, order) != order) DrawOrder::Invalidate();
}

int Sortable::LayerIndex() const {
    // A layer that is not listed sorts as "Default"; `Check` is what reports it.
    return sortingLayer == "Default" ? 0 : SortingLayers::IndexOf(sortingLayer).value_or(0);
}

void Sortable::Check(ContentReport& report) {
    if (SortingLayers::IndexOf(sortingLayer)) return;
    report.Error("\"" + sortingLayer + "\" is not listed in SortingLayers.json");
}

}  // namespace corvane::engine
