#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/reflect/Fields.h"

/// Stands in a component's class: its name, its base, and the members that content may set.
/// Only these members are copied into an instance. The type's .cpp says `REGISTER(Type);`
/// (a link error about its vtable or `DescribeType` means that this is missing).
#define COMPONENT(Type, Base, ...)                                    \
    const ::corvane::engine::TypeInfo& DescribeType() const override; \
    friend struct ::corvane::engine::HookAccess;                      \
    static constexpr const char* DeclaringFile() { return __FILE__; } \
    static constexpr int DeclaringLine() { return __LINE__; }         \
    FIELDS_WITH_BASE(Base, __VA_ARGS__)

/// The same for a data asset.
#define ASSET(Type, Base, ...) COMPONENT(Type, Base, __VA_ARGS__)

/// Makes a component or asset known to content. The types of its fields must be complete here.
#define REGISTER(Type)                                                                             \
    static const ::corvane::engine::TypeInfo typeInfoOf##Type(#Type, static_cast<Type*>(nullptr)); \
    const ::corvane::engine::TypeInfo& Type::DescribeType() const { return typeInfoOf##Type; }     \
    static_assert(true)

namespace corvane::engine {

class Component;
class EngineObject;

/// Tells where a component's class is declared, and which per-frame hooks it fills in. A class
/// that names none of its own inherits the empty ones of `Component`, and the frame loop need not
/// call them.
struct HookAccess {
    template <class T>
    static constexpr const char* DeclaringFile() {
        return T::DeclaringFile();
    }
    template <class T>
    static constexpr int DeclaringLine() {
        return T::DeclaringLine();
    }
    template <class T>
    static constexpr bool HasUpdate() {
        return !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
    }
    template <class T>
    static constexpr bool HasLateUpdate() {
        return !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
    }
};

/// What the engine knows of a registered component or asset type.
class TypeInfo {
public:
    template <class T>
    TypeInfo(std::string_view name, T*)
        : name(name),
          type(typeid(T)),
          isComponent(std::is_base_of_v<Component, T>),
          file(HookAccess::DeclaringFile<T>()),
          line(HookAccess::DeclaringLine<T>()) {
        if constexpr (std::is_default_constructible_v<T>) {
            create = []() -> EngineObject* { return new T; };
        }
        listFields = [](EngineObject& object, FieldList& fields) {
            FieldAccess::List(static_cast<T&>(object), fields);
        };
        if constexpr (std::is_base_of_v<Component, T>) {
            hasUpdate = HookAccess::HasUpdate<T>();
            hasLateUpdate = HookAccess::HasLateUpdate<T>();
        }
        Register();
    }

    /// Finds "Name", or "module::Name" where two modules share a name. Null if there is none.
    static const TypeInfo* Find(std::string_view name);
    /// Every type of this name, whatever its module.
    static std::vector<const TypeInfo*> AllNamed(std::string_view name);

    bool DerivesFrom(const TypeInfo& base) const;

    std::string_view name;
    const std::type_info& type;
    bool isComponent;
    std::string_view file;  ///< the header that declares it, from the top of the checkout
    int line;
    EngineObject* (*create)() = nullptr;  ///< null for an abstract type
    void (*listFields)(EngineObject&, FieldList&) = nullptr;
    bool hasUpdate = false;  ///< only for this very class: a subclass without COMPONENT may add one
    bool hasLateUpdate = false;

private:
    void Register() const;
};

/// A type's name without its namespace, for messages.
std::string ShortTypeName(const std::type_info& type);

}  // namespace corvane::engine
