#pragma once

#include <algorithm>
#include <vector>

namespace corvane::core {

/// True if every item of `part` can be matched with an item of its own in `whole`.
template <class T>
bool ContainsAll(const std::vector<T>& whole, const std::vector<T>& part) {
    return std::ranges::all_of(part, [&](const T& item) {
        return std::ranges::count(part, item) <= std::ranges::count(whole, item);
    });
}

/// True if both hold the same items equally often, in any order.
template <class T>
bool HaveSameItems(const std::vector<T>& first, const std::vector<T>& second) {
    return std::ranges::is_permutation(first, second);
}

/// Appends the items of `source` that `target` does not hold yet.
template <class T>
void Merge(std::vector<T>& target, const std::vector<T>& source) {
    for (const T& item : source) {
        if (std::ranges::find(target, item) == target.end()) target.push_back(item);
    }
}

}  // namespace corvane::core
