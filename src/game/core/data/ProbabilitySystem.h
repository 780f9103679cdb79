#pragma once

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "engine/support/Random.h"

namespace corvane::core {

template <class T>
struct ProbableItem {
    T Item{};
    int Probability = 0;  ///< the tickets it has left
};

/// Draws from a bag of tickets that refills when it is empty, so that over one bag every item
/// comes up exactly as often as it has tickets. Within a bag, an item is held back for
/// `maxRepeatCount` draws for as long as something else can be drawn.
template <class T>
class ProbabilitySystem {
public:
    explicit ProbabilitySystem(int maxRepeatCount = 0) : maxRepeatCount(maxRepeatCount) {}

    /// Counts from the next refill on.
    void AddItem(T item, int tickets) {
        if (tickets > 0) allItems.push_back({std::move(item), tickets});
    }

    ProbableItem<T> GetRandomItem() {
        if (allItems.empty()) throw std::logic_error("No Item with probabilities have been added.");
        if (bag.empty()) {
            for (const ProbableItem<T>& item : allItems) bag.push_back({item, ++lastSerial});
        }
        const std::vector<Entry*> candidates = Candidates();
        Entry& entry = *candidates[engine::Random::Stream("merge").Range(
            0, static_cast<int>(candidates.size()))];
        --entry.Probability;
        recentDraws.insert(recentDraws.begin(), entry);
        if (std::ssize(recentDraws) > std::max(maxRepeatCount, 1)) recentDraws.pop_back();
        DropSpent();
        return recentDraws.front();
    }

    /// Spends one of the item's tickets without a draw.
    void UsesInfo(const T& item) {
        if (FindInBag(item)) AddExtraItem(item, -1);
    }
    /// Gives the item more tickets, in this bag only.
    void AddExtraItem(const T& item, int count) {
        if (!FindInBag(item)) bag.push_back({{item, 0}, ++lastSerial});
        FindInBag(item)->Probability += count;
        DropSpent();
    }

private:
    struct Entry : ProbableItem<T> {
        int serial = 0;
    };

    std::vector<Entry*> Candidates() {
        const auto window = std::min<std::ptrdiff_t>(
            {std::max(maxRepeatCount, 0), std::ssize(bag) - 1, std::ssize(recentDraws)});
        std::vector<Entry*> candidates;
        for (Entry& entry : bag) {
            const auto isThis = [&](const Entry& drawn) { return drawn.serial == entry.serial; };
            if (std::none_of(recentDraws.begin(), recentDraws.begin() + window, isThis)) {
                candidates.push_back(&entry);
            }
        }
        return candidates;
    }
    Entry* FindInBag(const T& item) {
        const auto found = std::ranges::find(bag, item, &Entry::Item);
        return found == bag.end() ? nullptr : &*found;
    }
    void DropSpent() {
        std::erase_if(bag, [](const Entry& entry) { return entry.Probability < 1; });
    }

    std::vector<ProbableItem<T>> allItems;
    std::vector<Entry> bag;
    std::vector<Entry> recentDraws;
    int maxRepeatCount;
    int lastSerial = 0;
};

}  // namespace corvane::core
