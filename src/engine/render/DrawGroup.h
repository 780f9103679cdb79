#pragma once

#include "engine/render/DrawList.h"
#include "engine/render/Sortable.h"

namespace corvane::engine {

/// An interface for a component that changes how its object and all below it are drawn.
class DrawModifier {
public:
    /// Called every frame, outermost first, while the component is enabled.
    virtual void Modify(DrawState& state) const = 0;

protected:
    ~DrawModifier() = default;
};

/// Fades, tints or greys its object and all below it.
class DrawGroup : public Component, public DrawModifier {
    COMPONENT(DrawGroup, Component, alpha, tint, Named("grey", isGrey))

public:
    void Modify(DrawState& state) const override;

    float alpha = 1;
    Color tint{1, 1, 1, 1};
    bool isGrey = false;
};

/// Hides what sticks out of its object's rectangle, taken upright.
class ClipRect : public Component, public DrawModifier {
    COMPONENT(ClipRect, Component)

public:
    void Modify(DrawState& state) const override;
};

/// Sorts its object and all below it as one; among themselves they keep their own order.
class SortingGroup : public Sortable {
    COMPONENT(SortingGroup, Sortable, sortAtRoot)

public:
    enum class Scope {
        None,    ///< as if it were not there
        Parent,  ///< takes its place within the group above
        Root,    ///< leaves the groups above, their clipping too, but not their tint
    };

    /// Whoever overrides this calls `DrawOrder::Invalidate` when the answer changes.
    virtual Scope GetScope() const { return sortAtRoot ? Scope::Root : Scope::Parent; }
    /// Lifts it out of the groups above for a while: a lesson's highlight over its dimmer.
    void SetSortAtRoot(bool value);

private:
    bool sortAtRoot = false;
};

}  // namespace corvane::engine
