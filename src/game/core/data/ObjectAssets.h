#pragma once

#include <optional>
#include <stdexcept>
#include <unordered_map>
#include <vector>

#include "engine/assets/Asset.h"

// Slots in memory that everyone holding the same asset shares. Nothing in them is saved.

namespace corvane::core {

template <class T>
struct SingleObjectSO : engine::Asset {
    T StoredValue{};
};

template <class T>
struct ListObjectSO : engine::Asset {
    std::vector<T> StoredList;
};

/// At most one value per storer.
template <class Storer, class Value>
class StoredValues {
public:
    void StoreValue(const Storer& storer, Value value) { values[storer] = std::move(value); }
    std::optional<Value> TryGetValue(const Storer& storer) const {
        const auto found = values.find(storer);
        return found == values.end() ? std::nullopt : std::optional<Value>(found->second);
    }
    /// Throws if the storer has stored nothing.
    Value GetValue(const Storer& storer) const {
        if (std::optional<Value> value = TryGetValue(storer)) return *value;
        throw std::out_of_range("The Storer you requested has not stored any values.");
    }

protected:
    std::unordered_map<Storer, Value> values;
};

template <class Storer, class Value>
struct MultiObjectSO : engine::Asset, StoredValues<Storer, Value> {};

}  // namespace corvane::core
