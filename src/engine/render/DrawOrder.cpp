/*
 * Turns the tree of game objects into a list of drawables from back to front, each with the draw
 * state that the groups above it give. A rebuild walks the tree, collecting steps that make states
 * and entries that can be sorted; it sorts the entries and unfolds nested groups into `items`.
 * That happens only when the order was invalidated or the scene's structure version moved. The
 * states are worked out again at every call by running the steps in order, and as the items point
 * into `states`, they show the new values without being rebuilt.
 */
#include "engine/render/DrawOrder.h"

#include <algorithm>
#include <tuple>

#include "engine/render/DrawGroup.h"
#include "engine/render/Screen.h"
#include "engine/scene/CachedCast.h"
#include "engine/scene/Scenes.h"

namespace corvane::engine {

namespace {

/// Makes one draw state from an earlier one.
struct StateStep {
    // An index into both `steps` and `states`. A step is appended after its parent, so one pass
    // forwards finds the parent's state ready.
    int parent;
    const DrawModifier* modifier;  ///< null where a group leaves the clipping above it
};

/// A drawable or a sorting group, within the group that sorts it.
struct Entry {
    int group;
    int layer;
    int order;
    // How many entries came before it in the walk. It makes each key unique, so equal layers and
    // orders fall back to the order of the tree.
    int treeIndex;
    Drawable* drawable;
    // For a drawable the index of its state, for a sorting group the number of the group whose
    // entries take its place.
    int stateOrGroup;

    auto Key() const { return std::tie(group, layer, order, treeIndex); }
};

/// Remembers the order between changes to the tree, so that a still frame only updates states.
class Order {
public:
    std::span<const DrawOrder::Item> Current() {
        if (isStale || version != Scenes::StructureVersion()) Rebuild();
        states[0].clip = Screen::ViewRect();
        for (std::size_t i = 1; i < steps.size(); ++i) {
            states[i] = states[steps[i].parent];
            if (steps[i].modifier) {
                steps[i].modifier->Modify(states[i]);
            } else {
                // Only the clipping goes back to the whole view; tint and the other fields still
                // come from the parent.
                states[i].clip = states[0].clip;
            }
        }
        return items;
    }

    bool isStale = true;

private:
    void Rebuild() {
        steps.assign(1, {});
        entries.clear();
        items.clear();
        groupCount = 1;
        for (const GameObject* root : Scenes::Roots()) Visit(*root, 0, 0);
        std::ranges::sort(entries, {}, &Entry::Key);
        // Sized in full before `Flatten` takes addresses in it: growing it later would leave the
        // items pointing at freed memory.
        states.assign(steps.size(), {});
        Flatten(0);
        isStale = false;
        version = Scenes::StructureVersion();
    }

    // `state` and `group` are copies, so what an object changes reaches its own components and
    // children but not its siblings.
    void Visit(const GameObject& object, int state, int group) {
        if (!object.IsActive()) return;
        ForEach<SortingGroup>(object, [&](const SortingGroup& sorter) {
            const SortingGroup::Scope scope = sorter.GetScope();
            if (scope == SortingGroup::Scope::None) return;
            if (scope == SortingGroup::Scope::Root) {
                group = 0;
                state = AddStep(state, nullptr);
            }
            // The entry is sorted in the outer group, and what follows goes into the new one. The
            // first sorter found gets an entry in group 0 that leads to group 1.
            AddEntry(sorter, group, nullptr, groupCount);
            group = groupCount++;
        });
        // Run before the drawables are entered, so an object's modifiers apply to its own
        // drawables however its components are ordered.
        ForEach<DrawModifier>(object, [&](auto& modifier) { state = AddStep(state, &modifier); });
        ForEach<Drawable>(object,
                          [&](auto& drawable) { AddEntry(drawable, group, &drawable, state); });
        for (const GameObject* child : object.RawChildren()) Visit(*child, state, group);
    }

    template <class T, class Visitor>
    static void ForEach(const GameObject& object, Visitor visit) {
        for (Component* component : object.RawComponents()) {
            if (component == &object.RawTransform() || !component->IsActiveAndEnabled()) continue;
            if (auto* match = CachedCast<T>(component)) visit(*match);
        }
    }

    int AddStep(int parent, const DrawModifier* modifier) {
        steps.push_back({parent, modifier});
        return static_cast<int>(steps.size()) - 1;
    }

    void AddEntry(const Sortable& sortable, int group, Drawable* drawable, int stateOrGroup) {
        entries.push_back({group, sortable.LayerIndex(), sortable.SortingOrder(),
                           static_cast<int>(entries.size()), drawable, stateOrGroup});
    }

    void Flatten(int group) {
        // Works because the key begins with the group. The recursion ends because a group's number
        // is higher than that of the group holding its entry.
        for (const Entry& entry : std::ranges::equal_range(entries, group, {}, &Entry::group)) {
            if (entry.drawable) {
                items.push_back({entry.drawable, &states[entry.stateOrGroup]});
            } else {
                Flatten(entry.stateOrGroup);
            }
        }
    }

    std::vector<StateStep> steps;
    std::vector<DrawState> states;
    std::vector<Entry> entries;
    std::vector<DrawOrder::Item> items;
    int groupCount = 0;
    std::uint64_t version = 0;
};

Order& TheOrder() {
    static auto& order = *new Order;
    return order;
}

}  // namespace

std::span<const DrawOrder::Item> DrawOrder::Current() { return TheOrder().Current(); }
void DrawOrder::Invalidate() { TheOrder().isStale = true; }

}  // namespace corvane::engine
