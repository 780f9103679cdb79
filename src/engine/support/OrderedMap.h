/*
 * Keeps key and value pairs in one vector and searches it from the front, which suits small tables
 * whose order matters. The look-ups all rest on `find`, and the const ones go through the mutable
 * versions. Pointers, references and iterators into the map are to be used only until an entry is
 * added or removed.
 */
#pragma once

#include <initializer_list>
#include <stdexcept>
#include <utility>
#include <vector>

namespace corvane::engine {

/// A small map that keeps its entries in the order they were added. Look-ups are linear, and
/// adding or removing an entry may move the others.
template <class Key, class Value>
class OrderedMap {
public:
    using key_type = Key;
    using mapped_type = Value;
    using value_type = std::pair<Key, Value>;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<value_type> entries) : entries(entries) {}

    /// Null if the key is not there.
    template <class K = Key>
    Value* Find(const K& key) {
        const auto found = find(key);
        return found == end() ? nullptr : &found->second;
    }
    template <class K = Key>
    const Value* Find(const K& key) const {
        // The cast spares a second search; the other `Find` changes nothing.
        return const_cast<OrderedMap*>(this)->Find(key);
    }
    template <class K = Key>
    Value ValueOr(const K& key, Value fallback = {}) const {
        const Value* found = Find(key);
        return found ? *found : fallback;
    }

    Value& operator[](const Key& key) {
        Value* found = Find(key);
        // A new key goes to the end with a value-initialised value, so a number starts at 0.
        return found ? *found : entries.emplace_back(key, Value()).second;
    }
    Value& at(const Key& key) {
        if (Value* found = Find(key)) return *found;
        throw std::out_of_range("the map has no such key");
    }
    const Value& at(const Key& key) const { return const_cast<OrderedMap*>(this)->at(key); }
    template <class K = Key>
    auto find(const K& key) {
        // Compares with `==` against whatever type is passed, so a `std::string` key can be sought
        // by a `std::string_view` without building a string.
        auto entry = entries.begin();
        while (entry != entries.end() && !(entry->first == key)) ++entry;
        return entry;
    }
    template <class K = Key>
    bool contains(const K& key) const {
        return Find(key) != nullptr;
    }
    bool erase(const Key& key) {
        const auto found = find(key);
        if (found == end()) return false;
        entries.erase(found);
        return true;
    }

    void clear() { entries.clear(); }
    bool empty() const { return entries.empty(); }
    std::size_t size() const { return entries.size(); }
    auto begin() { return entries.begin(); }
    auto end() { return entries.end(); }
    auto begin() const { return entries.begin(); }
    auto end() const { return entries.end(); }
    // Order counts: the same entries added in another order make an unequal map.
    bool operator==(const OrderedMap&) const = default;

private:
    std::vector<value_type> entries;
};

}  // namespace corvane::engine
