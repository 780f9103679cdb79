/*
 * Keeps an entry per service type with its factory and object, and a separate list that owns the
 * objects in the order they were finished. A lookup returns the object or builds it, and a
 * constructor that looks up others comes back into the same path. A reset empties the list from
 * its end.
 */
#include "game/core/services/DependencyResolver.h"

#include <stdexcept>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/reflect/TypeInfo.h"

namespace corvane::core {

namespace {

struct Entry {
    std::shared_ptr<void> (*create)() = nullptr;
    void* instance = nullptr;
    bool isBeingBuilt = false;
};

struct Services {
    // `Find` holds a reference to one entry while nested lookups insert others; this map keeps
    // references valid as it grows.
    std::unordered_map<std::type_index, Entry> entries;
    /// Replaced services stay here too, as others may still point to them.
    std::vector<std::shared_ptr<void>> owned;
};

Services& TheServices() {
    static Services& services = *new Services;
    return services;
}

Entry& EntryOf(const std::type_info& type) { return TheServices().entries[type]; }

}  // namespace

void DependencyResolver::SetFactory(const std::type_info& type, std::shared_ptr<void> (*create)()) {
    EntryOf(type).create = create;
}

void DependencyResolver::SetInstance(const std::type_info& type, std::shared_ptr<void> instance) {
    EntryOf(type).instance = instance.get();
    TheServices().owned.push_back(std::move(instance));
}

void DependencyResolver::Forget(const std::type_info& type) { EntryOf(type) = {}; }

void* DependencyResolver::Find(const std::type_info& type) {
    Entry& entry = EntryOf(type);
    if (entry.instance || !entry.create) return entry.instance;
    // If A needs B and B needs A, the second lookup of A finds the flag set and throws. Each
    // `catch` on the way out clears its own flag, so a later lookup can try again.
    if (std::exchange(entry.isBeingBuilt, true)) {
        throw std::logic_error(engine::ShortTypeName(type) +
                               " is needed by its own construction: look it up on first use");
    }
    try {
        SetInstance(type, entry.create());
    } catch (...) {
        entry.isBeingBuilt = false;
        throw;
    }
    entry.isBeingBuilt = false;
    return entry.instance;
}

void DependencyResolver::ThrowMissing(const std::type_info& type) {
    throw std::logic_error(engine::ShortTypeName(type) + " is not a registered service");
}

void DependencyResolver::Reset() {
    Services& services = TheServices();
    while (!services.owned.empty()) {
        // The entry goes before this last local reference does, so a service's destructor can
        // still look up older services but no longer finds itself.
        const std::shared_ptr<void> newest = std::move(services.owned.back());
        services.owned.pop_back();
        std::erase_if(services.entries,
                      [&](const auto& entry) { return entry.second.instance == newest.get(); });
    }
    services.entries.clear();
}

}  // namespace corvane::core
