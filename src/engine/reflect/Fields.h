#pragma once

#include <string_view>
#include <vector>

/// Lists the members of a struct that JSON and content may set: `FIELDS(Min, Max)`.
/// A member can be wrapped in `Optional(member)` or `Named("json-name", member)`.
#define FIELDS(...)                                             \
    friend struct ::corvane::engine::FieldAccess;               \
    template <class List>                                       \
    void ListFields(List& fieldList) {                          \
        fieldList.Add(#__VA_ARGS__ __VA_OPT__(, ) __VA_ARGS__); \
    }

/// The same for a type whose base has fields too.
#define FIELDS_WITH_BASE(Base, ...)                                                 \
    friend struct ::corvane::engine::FieldAccess;                                   \
    template <class List>                                                           \
    void ListFields(List& fieldList) {                                              \
        ::corvane::engine::FieldAccess::List(static_cast<Base&>(*this), fieldList); \
        fieldList.Add(#__VA_ARGS__ __VA_OPT__(, ) __VA_ARGS__);                     \
    }

namespace corvane::engine {

struct Codec;

template <class T>
const Codec* CodecOf();

/// One member of one object, with the way to read, write and copy it.
struct Field {
    std::string_view name;
    void* address = nullptr;
    const Codec* codec = nullptr;
    bool isOptional = false;
};

template <class T>
struct FieldOptions {
    T* member;
    const char* name;
    bool isOptional;
};

/// Marks a reference that content may leave unbound.
template <class T>
FieldOptions<T> Optional(T& member) {
    return {&member, nullptr, true};
}

/// Gives a member another name in JSON and content.
template <class T>
FieldOptions<T> Named(const char* name, T& member) {
    return {&member, name, false};
}

/// The fields of one object, in the order they are listed.
class FieldList {
public:
    template <class... Members>
    void Add([[maybe_unused]] std::string_view spelling, Members&&... members) {
        (AddMember(spelling, members), ...);
    }

    /// The field of this name, in any case; null if there is none.
    const Field* Find(std::string_view name) const;
    const Field& operator[](std::size_t index) const { return fields[index]; }
    std::size_t size() const { return fields.size(); }
    auto begin() const { return fields.begin(); }
    auto end() const { return fields.end(); }

private:
    template <class T>
    void AddMember(std::string_view& spelling, T& member) {
        Append(spelling, &member, CodecOf<T>(), nullptr, false);
    }
    template <class T>
    void AddMember(std::string_view& spelling, FieldOptions<T>& options) {
        Append(spelling, options.member, CodecOf<T>(), options.name, options.isOptional);
    }
    void Append(std::string_view& spelling, void* address, const Codec* codec, const char* name,
                bool isOptional);

    std::vector<Field> fields;
};

/// Reaches a type's field list wherever in the class the macro stands.
struct FieldAccess {
    template <class T, class Fields>
    static auto List(T& value, Fields& fields) -> decltype(value.ListFields(fields)) {
        value.ListFields(fields);
    }
};

template <class T>
concept HasFields = requires(T& value, FieldList& fields) {
    FieldAccess::List(value, fields);
};

}  // namespace corvane::engine
