#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

namespace corvane::engine {

/// `dynamic_cast<To*>(from)` for a fully built object, at the cost of a table look-up. A cast
/// across a class tree compares type names all the way up, and its answer depends only on the
/// object's type: where `To` lies within it, if anywhere. `From` must be a base that the object
/// holds once.
template <class To, class From>
To* CachedCast(From* from) {
    using Byte = std::conditional_t<std::is_const_v<From>, const std::byte, std::byte>;
    constexpr std::ptrdiff_t kNotThere = PTRDIFF_MIN;
    struct Answer {
        const std::type_info* type = nullptr;
        std::ptrdiff_t offset = kNotThere;
    };
    // Type descriptions lie scattered among the program's other constant data, and a scene holds a
    // few hundred kinds of component: a wide table, and a hash that spreads the addresses evenly,
    // keep a walk over all of them from pushing one another out.
    constexpr int kSlotBits = 11;
    static std::array<Answer, std::size_t(1) << kSlotBits> answers;

    if (!from) return nullptr;
    const std::type_info* type = &typeid(*from);
    const std::uint64_t spread = std::uint64_t(std::uintptr_t(type)) * 0x9E3779B97F4A7C15u;
    Answer& answer = answers[spread >> (64 - kSlotBits)];
    if (answer.type != type) {
        To* to = dynamic_cast<To*>(from);
        const auto* start = reinterpret_cast<const std::byte*>(from);
        answer = {type, to ? reinterpret_cast<const std::byte*>(to) - start : kNotThere};
        return to;
    }
    if (answer.offset == kNotThere) return nullptr;
    return reinterpret_cast<To*>(reinterpret_cast<Byte*>(from) + answer.offset);
}

}  // namespace corvane::engine
