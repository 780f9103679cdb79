/*
 * Gives each tracked object a slot and that slot's current generation, which together name one
 * lifetime. Ending the lifetime raises the generation, so old handles stop matching, and frees the
 * slot for reuse.
 */
#include "engine/scene/Ref.h"

#include <stdexcept>

#include "engine/reflect/TypeInfo.h"

namespace corvane::engine {

std::uint32_t detail::generations[kMostTracked];

namespace {
// Plain arrays, because tracked things are also made and destroyed by static initialisers.
std::uint32_t freeSlots[detail::kMostTracked];
std::uint32_t freeCount = 0;
std::uint32_t usedCount = 1;  // slot 0 stands for "nothing"
}  // namespace

void detail::ThrowDeadRef(const std::type_info& pointerType) {
    throw std::runtime_error("Used a reference to " + ShortTypeName(pointerType) +
                             " that is unset or whose target is destroyed");
}

Tracked::Tracked() {
    if (freeCount == 0 && usedCount == detail::kMostTracked) {
        throw std::length_error("Too many live objects");
    }
    identity.slot = freeCount > 0 ? freeSlots[--freeCount] : usedCount++;
    identity.generation = detail::generations[identity.slot];
}

Tracked::~Tracked() { EndLifetime(); }

void Tracked::EndLifetime() {
    // Bury ends the lifetime before the destructor does; without this check the slot would be
    // freed twice.
    if (!identity.IsAlive()) return;
    ++detail::generations[identity.slot];
    freeSlots[freeCount++] = identity.slot;
}

}  // namespace corvane::engine
