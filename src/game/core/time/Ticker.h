#pragma once

#include <list>
#include <string>
#include <string_view>

#include "engine/routines/Routine.h"
#include "game/core/services/Singleton.h"

namespace corvane::core {

/// What the two kinds of countdown list share: items addressed by an id (the first is 1) or in
/// groups by a tag. An unknown id is ignored; an item that was removed or has completed is still
/// found until it leaves the list at the end of a pass. Callbacks may add and remove items, and
/// one that throws disturbs no other.
template <class Self, class Parameter, class State>
class Ticker : public Singleton<Self> {
public:
    /// Brings the end nearer by so many seconds. False if there is no such item.
    bool IncreaseProgress(int id, double seconds) {
        return WithItem(id, [&](Item& item) { Boost(item, seconds); });
    }
    bool DecreaseProgress(int id, double seconds) { return IncreaseProgress(id, -seconds); }
    void IncreaseProgress(std::string_view tag, double seconds) {
        for (Item& item : items) {
            if (item.tag == tag && !item.isDropped) Boost(item, seconds);
        }
    }

    void Remove(int id) {
        WithItem(id, [](Item& item) { item.isOver = true; });
    }
    void RemoveAllByTag(std::string_view tag) {
        for (Item& item : items) item.isOver |= item.tag == tag;
    }
    /// Every item is gone at once, and no operation finds one again.
    void RemoveAll() {
        for (Item& item : items) item.isOver = item.isDropped = true;
    }

protected:
    struct Item : Parameter, State {
        int id = 0;
        bool isOver = false;     ///< leaves the list at the end of the pass
        bool isDropped = false;  ///< gone with all the others
    };

    explicit Ticker(engine::Wait betweenPasses) : betweenPasses(betweenPasses) {}

    virtual void Tick(Item& item) = 0;
    virtual void Boost(Item& item, double seconds) = 0;

    int Add(Parameter option) {
        items.push_back({std::move(option), {}, ++lastId});
        if (loop.IsDone()) loop = engine::RoutineRunner::Start(this, RunPasses());
        return lastId;
    }
    template <class Change>
    bool WithItem(int id, Change change) {
        for (Item& item : items) {
            if (item.id != id || item.isDropped) continue;
            change(item);
            return true;
        }
        return false;
    }

private:
    engine::Routine RunPasses() {
        co_await engine::NextFrame();
        while (!items.empty()) {
            for (Item& item : items) {
                if (!item.isOver) Tick(item);
            }
            items.remove_if([](const Item& item) { return item.isOver; });
            co_await betweenPasses;
        }
    }

    std::list<Item> items;
    int lastId = 0;
    engine::Wait betweenPasses;
    engine::RoutineHandle loop;
};

}  // namespace corvane::core
