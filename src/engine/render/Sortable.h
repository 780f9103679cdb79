#pragma once

#include <string>
#include <string_view>

#include "engine/scene/Transform.h"

namespace corvane::engine {

/// A component with a place in the drawing order: by layer, then by order, then as in the tree,
/// parents behind their children. The layers are listed in `SortingLayers.json`.
class Sortable : public Component {
    COMPONENT(Sortable, Component, sortingLayer, sortingOrder)

public:
    const std::string& SortingLayer() const { return sortingLayer; }
    void SetSortingLayer(std::string_view layer);
    int SortingOrder() const { return sortingOrder; }
    void SetSortingOrder(int order);
    /// The layer's place in the list, counted from "Default".
    int LayerIndex() const;

    void Check(ContentReport& report) override;

private:
    std::string sortingLayer = "Default";
    int sortingOrder = 0;
};

}  // namespace corvane::engine
