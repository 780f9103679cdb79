#pragma once

#include <memory>
#include <typeinfo>
#include <utility>

namespace corvane::engine {

namespace detail {
[[noreturn]] void ThrowNull(const std::type_info& pointerType);
}

/// Shared ownership of a record or other plain value. Using an empty one throws.
template <class T>
class Shared {
public:
    Shared() = default;
    Shared(std::nullptr_t) {}
    Shared(std::shared_ptr<T> pointer) : pointer(std::move(pointer)) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Shared(const Shared<U>& other) : pointer(other.Std()) {}

    T* Get() const { return pointer.get(); }
    const std::shared_ptr<T>& Std() const { return pointer; }
    T* operator->() const {
        if (!pointer) detail::ThrowNull(typeid(T*));
        return pointer.get();
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return pointer != nullptr; }
    bool operator==(const Shared&) const = default;

    /// The same value as a derived type; empty if it is not one.
    template <class U>
    Shared<U> As() const {
        return std::dynamic_pointer_cast<U>(pointer);
    }

private:
    std::shared_ptr<T> pointer;
};

template <class T, class... Args>
Shared<T> MakeShared(Args&&... args) {
    return std::make_shared<T>(std::forward<Args>(args)...);
}

}  // namespace corvane::engine
