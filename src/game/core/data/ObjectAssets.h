/*
 * Provides two kinds of shared in-memory storage as assets: a list that is searched by predicate,
 * and a table with one value per storer. Searches in the list go through indices, with -1 for no
 * match, while the table answers either with an optional or by throwing.
 */
#pragma once

#include <algorithm>
#include <functional>
#include <optional>
#include <stdexcept>
#include <unordered_map>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/support/Format.h"

// Slots in memory that everyone holding the same asset shares. Nothing in them is saved.

namespace corvane::core {

template <class T>
struct ListObjectSO : engine::Asset {
    using Match = std::function<bool(const T&)>;

    /// Throws for an index outside the list.
    const T& Item(int index) const {
        // `StoredList` is public and may change size, so the bounds are taken anew on each call.
        if (index >= 0 && index < Count()) return StoredList[index];
        throw std::out_of_range(engine::Format(
            "The index-{0} is either Greater than {1} or Less than 0.", index, Count()));
    }
    // Signed, so that on an empty list `Count() - 1` is -1 and the backward loop in
    // `FindLastIndex` never runs.
    int Count() const { return static_cast<int>(StoredList.size()); }
    /// -1 if nothing matches.
    int FindIndex(const Match& match) const {
        const auto found = std::ranges::find_if(StoredList, match);
        return found == StoredList.end() ? -1 : static_cast<int>(found - StoredList.begin());
    }
    // Walks from the back: for {3, 5, 3} and a match on 3 this gives 2, where `FindIndex` gives 0.
    int FindLastIndex(const Match& match) const {
        for (int index = Count() - 1; index >= 0; --index) {
            if (match(StoredList[index])) return index;
        }
        return -1;
    }
    /// The empty value if nothing matches.
    T Find(const Match& match) const { return At(FindIndex(match)); }
    std::vector<T> FindAll(const Match& match) const {
        std::vector<T> found;
        std::ranges::copy_if(StoredList, std::back_inserter(found), match);
        return found;
    }

    std::vector<T> StoredList;

private:
    // Takes the result of `FindIndex`, so a negative index means no match and any other lies
    // within the list.
    T At(int index) const { return index < 0 ? T{} : StoredList[index]; }
};

/// At most one value per storer.
template <class Storer, class Value>
class StoredValues {
public:
    void StoreValue(const Storer& storer, Value value) { values[storer] = std::move(value); }
    std::optional<Value> TryGetValue(const Storer& storer) const {
        const auto found = values.find(storer);
        // Hands out a copy, so a later `StoreValue` for the same storer does not replace what the
        // caller holds.
        return found == values.end() ? std::nullopt : std::optional<Value>(found->second);
    }
    /// Throws if the storer has stored nothing.
    Value GetValue(const Storer& storer) const {
        if (std::optional<Value> value = TryGetValue(storer)) return *value;
        throw std::out_of_range("The Storer " + Describe(storer) +
                                " you requested has not stored any values.");
    }

protected:
    std::unordered_map<Storer, Value> values;

private:
    static std::string Describe(const Storer& storer) {
        // Chosen at compile time: a storer with `->Name()` is shown by name, or as "null" when
        // empty, and others are formatted directly.
        if constexpr (requires { storer->Name(); }) {
            return storer ? std::string(storer->Name()) : "null";
        } else {
            return engine::Format("{0}", storer);
        }
    }
};

template <class Storer, class Value>
struct MultiObjectSO : engine::Asset, StoredValues<Storer, Value> {};

}  // namespace corvane::core
