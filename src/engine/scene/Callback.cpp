/*
 * Callbacks share a counted body, and an event holds its handlers in a list that is replaced,
 * never changed, once it is in place. Whoever still holds the old list can thus walk it to the end
 * while handlers are added or removed. Dead handlers are dropped whenever a new list is made.
 */
#include "engine/scene/Callback.h"

#include <algorithm>

namespace corvane::engine {

namespace {

/// A copy of the list without the dead handlers and those that `drop` picks.
template <class Drop>
auto Without(const std::shared_ptr<const std::vector<AnyCallback>>& handlers, Drop drop) {
    auto kept = std::make_shared<std::vector<AnyCallback>>();
    if (!handlers) return kept;
    // One more than there are now, for the handler that `AddHandler` appends.
    kept->reserve(handlers->size() + 1);
    for (const AnyCallback& handler : *handlers) {
        if (handler && !drop(handler)) kept->push_back(handler);
    }
    return kept;
}

}  // namespace

// Takes over the body without raising `users`, unlike a copy.
AnyCallback::AnyCallback(Identity owner, detail::CallbackBody* body) : body(body) {
    body->isOwned = true;
    body->owner = owner;
}

AnyCallback::AnyCallback(const AnyCallback& other) noexcept : body(other.body) {
    if (body) ++body->users;
}

// The parameter is already a copy, so assigning to itself is harmless, and the old body is
// released with `other`.
AnyCallback& AnyCallback::operator=(AnyCallback other) noexcept {
    std::swap(body, other.body);
    return *this;
}

AnyCallback::~AnyCallback() {
    if (body && --body->users == 0) delete body;
}

// Callbacks that aren't methods are equal only if they share a body: to remove one, pass a copy of
// what was added.
bool AnyCallback::operator==(const AnyCallback& other) const {
    if (body == other.body) return true;
    if (!body || !other.body || !body->isMethod || !other.body->isMethod) return false;
    return body->owner == other.body->owner &&
           std::memcmp(body->method, other.body->method, sizeof body->method) == 0;
}

void AnyEvent::AddHandler(const AnyCallback& handler) {
    if (!handler) return;
    if (handlers && std::ranges::find(*handlers, handler) != handlers->end()) return;
    auto grown = Without(handlers, [](const AnyCallback&) { return false; });
    grown->push_back(handler);
    handlers = std::move(grown);
}

void AnyEvent::RemoveHandler(const AnyCallback& handler) {
    if (!handlers) return;
    handlers = Without(handlers, [&](const AnyCallback& other) { return other == handler; });
}

void AnyEvent::RemoveAll(const Tracked* owner) {
    if (!handlers) return;
    const Identity identity = owner->GetIdentity();
    handlers = Without(handlers, [&](const AnyCallback& it) { return it.Owner() == identity; });
}

// Dead handlers may linger until the next change, so a list that isn't empty proves nothing.
bool AnyEvent::HasHandlers() const {
    return handlers && std::ranges::any_of(*handlers, [](const auto& it) { return bool(it); });
}

}  // namespace corvane::engine
