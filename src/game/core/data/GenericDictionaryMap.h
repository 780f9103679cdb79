#pragma once

#include <algorithm>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/scene/Callback.h"

namespace corvane::core {

/// Records under the id that each reports with `ID()` (or `->ID()`), in the order they came.
/// It counts as initialised while it holds any.
template <class Key, class Value>
class GenericDictionaryMap {
public:
    using Keys = std::vector<Key>;

    virtual ~GenericDictionaryMap() = default;

    /// Replaces all records. A repeated id throws, and leaves the map as it was.
    virtual void Initialize(const std::vector<Value>& records) {
        std::unordered_map<Key, Value> table;
        Keys keys;
        for (const Value& record : records) {
            keys.push_back(IdOf(record));
            if (table.emplace(keys.back(), record).second) continue;
            throw std::invalid_argument("The value has ID-" + Describe(keys.back()) +
                                        " which is used multiple times. Please correct the JSON "
                                        "Data.");
        }
        keyValuePairs = std::move(table);
        order = keys;
        OnInitialize(keys);
    }
    /// Stores the record in place of one with its id.
    void AddValue(const Value& record) {
        const Key key = IdOf(record);
        if (keyValuePairs.insert_or_assign(key, record).second) order.push_back(key);
        OnUpdate(Keys{key});
    }
    /// Adds the records whose id is new. A skipped record's slot in the report has the empty key.
    void AddValues(const std::vector<Value>& records) {
        Keys added;
        for (const Value& record : records) {
            const bool isNew = keyValuePairs.emplace(IdOf(record), record).second;
            if (isNew) order.push_back(IdOf(record));
            added.push_back(isNew ? IdOf(record) : Key{});
        }
        OnUpdate(added);
    }
    void RemoveValue(Key key) {
        keyValuePairs.erase(key);
        std::erase(order, key);
    }
    void RemoveValues(const Keys& keys) {
        for (const Key& key : Keys(keys)) RemoveValue(key);
    }
    /// Empties the map and reports it as an initialisation without keys.
    void Reset() {
        Clear();
        OnInitialize(Keys{});
    }

    bool IsInitialized() const { return !order.empty(); }
    bool HasVauleForId(const Key& id) const { return keyValuePairs.contains(id); }
    /// Null if there is none.
    const Value* TryGetValue(const Key& id) const {
        const auto found = keyValuePairs.find(id);
        return found == keyValuePairs.end() ? nullptr : &found->second;
    }
    /// Throws if there is none.
    const Value& GetValue(const Key& id) const {
        if (const Value* value = TryGetValue(id)) return *value;
        throw std::out_of_range("The value you requested with id-" + Describe(id) +
                                " is not there or the dictionary has not been loaded/initialized.");
    }
    const Value& operator[](const Key& id) const { return GetValue(id); }
    const Keys& GetAllKeys() const { return order; }

    /// Raised after a rebuild, with every id.
    engine::Event<const Keys&> OnInitialize;
    /// Raised after records were added or changed, with their ids.
    engine::Event<const Keys&> OnUpdate;

protected:
    virtual void Clear() {
        keyValuePairs.clear();
        order.clear();
    }

private:
    static Key IdOf(const Value& record) {
        if constexpr (requires { record.ID(); }) {
            return record.ID();
        } else {
            return record->ID();
        }
    }
    static std::string Describe(const Key& key) {
        if constexpr (std::is_same_v<Key, std::string>) {
            return key;
        } else {
            return std::to_string(static_cast<long long>(key));
        }
    }

    std::unordered_map<Key, Value> keyValuePairs;
    Keys order;
};

/// The same map as a shared asset. A subclass fills it from its authored list in `OnEnable`.
template <class Key, class Value>
class GenericDictionaryMapSO : public engine::Asset, public GenericDictionaryMap<Key, Value> {
    FIELDS_WITH_BASE(engine::Asset)
};

}  // namespace corvane::core
