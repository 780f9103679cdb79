#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <typeinfo>

namespace corvane::engine {

namespace detail {
inline constexpr std::uint32_t kMostTracked = 1 << 20;
extern std::uint32_t generations[kMostTracked];
[[noreturn]] void ThrowDeadRef(const std::type_info& pointerType);
}  // namespace detail

/// Names one lifetime. It is never reused, so it can be asked about long after the end.
struct Identity {
    std::uint32_t slot = 0;
    std::uint32_t generation = ~0u;

    bool IsAlive() const { return detail::generations[slot] == generation; }
    std::uint64_t Key() const { return std::uint64_t{slot} << 32 | generation; }
    bool operator==(const Identity&) const = default;
};

/// Base of everything that can be the target of a `Ref` or own a callback or a routine.
class Tracked {
public:
    Tracked();
    Tracked(const Tracked&) : Tracked() {}
    Tracked& operator=(const Tracked&) { return *this; }
    virtual ~Tracked();

    Identity GetIdentity() const { return identity; }
    bool IsAlive() const { return identity.IsAlive(); }

protected:
    /// Kills every handle to this while its memory stays valid.
    void EndLifetime();

private:
    Identity identity;
};

/// The identity behind a pointer, which may be to an interface of a tracked object.
template <class T>
Identity IdentityOf(const T* target) {
    if constexpr (std::is_base_of_v<Tracked, T>) {
        return target ? target->GetIdentity() : Identity{};
    } else {
        static_assert(std::is_polymorphic_v<T>, "Derive this class from engine::Tracked");
        const auto* tracked = dynamic_cast<const Tracked*>(target);
        if (target && !tracked) detail::ThrowDeadRef(typeid(T*));
        return tracked ? tracked->GetIdentity() : Identity{};
    }
}

/// A weak, checked handle. It tests false once its target is destroyed; using it then throws.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : target(target), identity(IdentityOf(target)) {}
    Ref(T* target, Identity identity) : target(target), identity(identity) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
        : target(other.Get()), identity(other.GetIdentity()) {}

    /// The target or null, for immediate use only.
    T* Get() const { return identity.IsAlive() ? target : nullptr; }
    T* operator->() const {
        if (!identity.IsAlive()) detail::ThrowDeadRef(typeid(T*));
        return target;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return identity.IsAlive(); }
    Identity GetIdentity() const { return identity; }

    /// This target as another type; empty if it is not one.
    template <class U>
    Ref<U> As() const {
        U* other = dynamic_cast<U*>(Get());
        return other ? Ref<U>(other, identity) : Ref<U>();
    }

    template <class U>
    bool operator==(const Ref<U>& other) const {
        return identity == other.GetIdentity();
    }
    template <class U>
    bool operator==(const U* other) const {
        return other ? identity == IdentityOf(other) : !*this;
    }
    bool operator==(std::nullptr_t) const { return !*this; }

private:
    T* target = nullptr;
    Identity identity;
};

}  // namespace corvane::engine

template <class T>
struct std::hash<corvane::engine::Ref<T>> {
    std::size_t operator()(const corvane::engine::Ref<T>& ref) const {
        return ref.GetIdentity().Key();
    }
};
