/*
 * Makes a Codec for each type of field: a table of plain functions that work on a value through an
 * untyped address. CodecOf builds it at compile time from templates that choose a branch by the
 * kind of type, then recurse into elements, or into ReadFields and its counterparts for types with
 * fields. What does not need the exact type is passed to ordinary functions declared here. A value
 * can be read from JSON and then bound if it is still empty; a copy first shares the references of
 * its original, until remap points them at the clones.
 */
#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/reflect/Enum.h"
#include "engine/reflect/Fields.h"
#include "engine/support/Json.h"
#include "engine/support/Shared.h"

namespace corvane::engine {

/// Finds scene objects for the references of the component being read.
class SceneScope {
public:
    /// What content names.
    virtual EngineObject* FindNamed(std::string_view path, TypeQuery query) const = 0;
    /// What a field that content leaves out binds to.
    virtual EngineObject* FindDefault(const Field& field, TypeQuery query) const = 0;

protected:
    // Protected and not virtual, so nobody can delete a scope through this interface. A Reader
    // only borrows it.
    ~SceneScope() = default;
};

/// How values are being read.
struct Reader {
    bool isContent = false;  ///< an unknown member is an error, not ignored
    // Null if there is no scene to search; references are then not looked for there.
    const SceneScope* scope = nullptr;
};

/// From the identity of each original to its copy.
using CloneMap = std::unordered_map<std::uint64_t, EngineObject*>;

/// The operations on one type of field. `read` throws if the value does not fit.
struct Codec {
    // The address must point to a value of exactly the type the codec was made for, as the
    // functions cast it without a check.
    void (*read)(void* value, const Json& json, const Reader& reader) = nullptr;
    Json (*write)(const void* value) = nullptr;
    void (*copy)(void* to, const void* from) = nullptr;
    /// Null for a type that cannot hold references.
    void (*remap)(void* value, const CloneMap& clones) = nullptr;
    /// Binds a reference that content left out, and says whether it did. Null for other types.
    bool (*bind)(const Field& field, const Reader& reader) = nullptr;
};

void ReadFields(const FieldList& fields, const Json& json, const Reader& reader);
Json WriteFields(const FieldList& fields);
void RemapFields(const FieldList& fields, const CloneMap& clones);

namespace detail {

/// What a `Ref` field can point to.
struct RefTarget {
    TypeQuery query;
    bool canBeAsset;
    bool canBeInScene;
    // Null unless the type loads itself. If set, it takes the place of the search among the
    // assets.
    EngineObject* (*loadByName)(std::string_view);
};

bool ReadBool(const Json& json);
std::int64_t ReadInteger(const Json& json, std::int64_t min, std::int64_t max);
double ReadNumber(const Json& json);
std::string ReadString(const Json& json);
std::int64_t ReadEnum(const Json& json, const EnumTable& table);
Json WriteFloat(float value);
void ReadItems(const Json& json, void* list, const Reader& reader,
               void (*add)(void* list, const Json& item, const Reader&));
void ReadEntries(const Json& json, void* map, const Reader& reader,
                 void (*add)(void* map, const Json& key, const Json& item, const Reader&));
EngineObject* ReadRef(const Json& json, const RefTarget& target, const Reader& reader);
EngineObject* BindRef(const Field& field, const RefTarget& target, const Reader& reader);
Json WriteRef(const Tracked* target);
EngineObject* CloneOf(Identity original, const CloneMap& clones);
std::string ReadTemplate(const Json& json, TypeQuery query);
std::string BindTemplate(const Field& field, TypeQuery query);

template <class T, template <class...> class Family>
inline constexpr bool kIs = false;
// Matches any instance of the template: kIs<Ref<X>, Ref> is true, whatever X is.
template <template <class...> class Family, class... Args>
inline constexpr bool kIs<Family<Args...>, Family> = true;

// A string can insert and clear as well, so it is shut out by name. Inserting at the end works for
// vectors and sets alike. Maps fit this concept too, which is why IsMap must be tested before it.
template <class T>
concept IsList = !std::is_same_v<T, std::string> && requires(T list) {
    list.insert(list.end(), *list.begin());
    list.clear();
};
template <class T>
concept IsMap = requires {
    typename T::key_type;
    typename T::mapped_type;
};
/// A type with a JSON form of its own.
template <class T>
concept ConvertsItself = requires(const T value, const Json json) {
    { T::FromJson(json) } -> std::same_as<T>;
    { value.ToJson() } -> std::same_as<Json>;
};

template <class T>
RefTarget TargetOf(const Ref<T>&) {
    // An asset type is looked for only among assets, and any other engine object only in the
    // scene. A type outside that hierarchy, such as an interface, could be implemented by either,
    // so both are allowed.
    RefTarget target{TypeQuery::For<T>(),
                     std::is_base_of_v<Asset, T> || !std::is_base_of_v<EngineObject, T>,
                     !std::is_base_of_v<Asset, T>, nullptr};
    if constexpr (LoadsItself<T>) {
        target.loadByName = [](std::string_view name) -> EngineObject* {
            return T::LoadByName(name).Get();
        };
    }
    return target;
}
template <class T>
void Assign(Ref<T>& ref, EngineObject* found) {
    ref = RefTo<T>(found);
}
template <class T>
TypeQuery QueryOf(const Template<T>&) {
    return TypeQuery::For<T>();
}
template <class T>
void MakeIfNull(Shared<T>& value) {
    // An object that is already there is kept, so reading changes it in place and members missing
    // from the JSON keep their values.
    if (!value) value = MakeShared<T>();
}

// The list holds addresses inside `value` and must not outlive it. The const is cast away so that
// reading and writing can share one kind of list; Write only reads through it.
template <class T>
FieldList FieldsOf(const T& value) {
    if constexpr (std::is_base_of_v<EngineObject, T>) {
        return const_cast<T&>(value).GetFields();
    } else {
        FieldList fields;
        FieldAccess::List(const_cast<T&>(value), fields);
        return fields;
    }
}

// A null leaves a plain value as it is, and empties a reference or an optional.
template <class T>
void Read(void* address, const Json& json, const Reader& reader) {
    // The order of the branches matters. Types for which null means something come before the
    // general null check, bool comes before the integers because it is one of them, and named
    // enums come before other enums.
    T& value = *static_cast<T*>(address);
    if constexpr (std::is_same_v<T, Json>) {
        value = json;
    } else if constexpr (kIs<T, Ref>) {
        Assign(value, ReadRef(json, TargetOf(value), reader));
    } else if constexpr (kIs<T, Template>) {
        value = T(ReadTemplate(json, QueryOf(value)));
    } else if constexpr (kIs<T, Shared> || kIs<T, std::optional>) {
        if (json.IsNull()) return void(value = T());
        if constexpr (kIs<T, Shared>) {
            MakeIfNull(value);
        } else if (!value) {
            value.emplace();
        }
        Read<std::remove_cvref_t<decltype(*value)>>(&*value, json, reader);
    } else if (json.IsNull()) {
        return;
    } else if constexpr (std::is_same_v<T, bool>) {
        value = ReadBool(json);
    } else if constexpr (std::is_integral_v<T>) {
        // ReadInteger works with signed 64 bits, so the upper limit of an unsigned 64-bit type
        // would not fit its parameter. Eight-byte types therefore stop at the maximum of long, and
        // smaller ones use their own.
        constexpr auto kMax =
            std::numeric_limits<std::conditional_t<sizeof(T) == 8, long, T>>::max();
        value = static_cast<T>(ReadInteger(json, std::numeric_limits<T>::min(), kMax));
    } else if constexpr (std::is_floating_point_v<T>) {
        value = static_cast<T>(ReadNumber(json));
    } else if constexpr (std::is_same_v<T, std::string>) {
        value = ReadString(json);
    } else if constexpr (NamedEnum<T>) {
        value = static_cast<T>(ReadEnum(json, TableOf<T>()));
    } else if constexpr (std::is_enum_v<T>) {
        value = static_cast<T>(ReadInteger(json, INT32_MIN, INT32_MAX));
    } else if constexpr (ConvertsItself<T>) {
        value = T::FromJson(json);
    } else if constexpr (HasFields<T>) {
        ReadFields(FieldsOf(value), json, reader);
    } else if constexpr (IsMap<T>) {
        value.clear();
        // The lambda captures nothing, so that it can be passed as a plain function pointer; the
        // map travels as the untyped argument instead.
        ReadEntries(json, address, reader,
                    [](void* map, const Json& name, const Json& item, const Reader& reader) {
                        typename T::key_type key{};
                        Read<decltype(key)>(&key, name, reader);
                        Read<typename T::mapped_type>(&(*static_cast<T*>(map))[key], item, reader);
                    });
    } else if constexpr (IsList<T>) {
        value.clear();
        ReadItems(json, address, reader, [](void* list, const Json& json, const Reader& reader) {
            // Each item starts from its default, so a null in the list still adds one: [1, null,
            // 3] read as integers gives 1, 0, 3.
            typename T::value_type item{};
            Read<decltype(item)>(&item, json, reader);
            static_cast<T*>(list)->insert(static_cast<T*>(list)->end(), std::move(item));
        });
    } else {
        // The condition depends on T, so it fails only when this branch is really compiled for a
        // type.
        static_assert(sizeof(T) == 0, "This type cannot be a field: give it FIELDS(...)");
    }
}

template <class T>
Json Write(const void* address) {
    const T& value = *static_cast<const T*>(address);
    if constexpr (kIs<T, Ref>) {
        // T may be an interface that does not derive from Tracked, hence the cast at run time.
        return WriteRef(dynamic_cast<const Tracked*>(value.Get()));
    } else if constexpr (kIs<T, Template>) {
        return value.Path();
    } else if constexpr (kIs<T, Shared> || kIs<T, std::optional>) {
        return value ? Write<std::remove_cvref_t<decltype(*value)>>(&*value) : Json();
    } else if constexpr (std::is_same_v<T, float>) {
        return WriteFloat(value);
    } else if constexpr (std::is_same_v<T, Json> || std::is_same_v<T, bool> ||
                         std::is_same_v<T, double> || std::is_same_v<T, std::string>) {
        return value;
    } else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
        // Enums are stored as numbers even if they have names; ReadEnum accepts both.
        return static_cast<std::int64_t>(value);
    } else if constexpr (ConvertsItself<T>) {
        return value.ToJson();
    } else if constexpr (HasFields<T>) {
        return WriteFields(FieldsOf(value));
    } else if constexpr (IsMap<T>) {
        Json json = Json::Object();
        for (const auto& [key, item] : value) {
            if constexpr (NamedEnum<typename T::key_type>) {
                json[EnumName(key)] = Write<typename T::mapped_type>(&item);
            } else {
                // A JSON key must be a text. The key is written as a value first and then turned
                // into text, so 7 becomes "7", which Read can parse again. Named enums use their
                // names instead.
                json[ReadString(Write<typename T::key_type>(&key))] =
                    Write<typename T::mapped_type>(&item);
            }
        }
        return json;
    } else {
        Json json = Json::Array();
        for (const typename T::value_type& item : value) {
            json.Push(Write<typename T::value_type>(&item));
        }
        return json;
    }
}

template <class T>
constexpr bool CanHoldRefs() {
    if constexpr (kIs<T, std::vector> || kIs<T, std::optional>) {
        return CanHoldRefs<typename T::value_type>();
    } else if constexpr (IsMap<T>) {
        return CanHoldRefs<typename T::mapped_type>();
    } else {
        // A type with fields counts without a look at what they are. If none holds a reference,
        // remapping it simply changes nothing.
        return kIs<T, Ref> || HasFields<T>;
    }
}

template <class T>
void Remap(void* address, const CloneMap& clones) {
    T& value = *static_cast<T*>(address);
    if constexpr (kIs<T, Ref>) {
        // Only references to objects that were cloned along are changed. One to an asset or to an
        // object outside the copied group has no entry and stays.
        if (EngineObject* clone = CloneOf(value.GetIdentity(), clones)) Assign(value, clone);
    } else if constexpr (HasFields<T>) {
        RemapFields(FieldsOf(value), clones);
    } else if constexpr (IsMap<T>) {
        for (auto& entry : value) Remap<typename T::mapped_type>(&entry.second, clones);
    } else if constexpr (kIs<T, std::optional>) {
        if (value) Remap<typename T::value_type>(&*value, clones);
    } else {
        // CanHoldRefs lets only vectors get as far as this branch.
        for (auto& item : value) Remap<typename T::value_type>(&item, clones);
    }
}

template <class T>
bool Bind(const Field& field, const Reader& reader) {
    T& value = *static_cast<T*>(field.address);
    // A reference that is already set is kept; binding only fills an empty one.
    if (value) return true;
    if constexpr (kIs<T, Ref>) {
        Assign(value, BindRef(field, TargetOf(value), reader));
    } else {
        value = T(BindTemplate(field, QueryOf(value)));
    }
    // False tells the caller that nothing was found; whether that matters is for the caller to
    // decide.
    return static_cast<bool>(value);
}

template <class T>
void Copy(void* to, const void* from) {
    *static_cast<T*>(to) = *static_cast<const T*>(from);
}

template <class T>
constexpr Codec MakeCodec() {
    Codec codec{&Read<T>, &Write<T>, &Copy<T>};
    // The two optional entries stay null unless they are set here, so callers have to test them
    // before a call.
    if constexpr (CanHoldRefs<T>()) codec.remap = &Remap<T>;
    if constexpr (kIs<T, Ref> || kIs<T, Template>) codec.bind = &Bind<T>;
    return codec;
}

}  // namespace detail

template <class T>
const Codec* CodecOf() {
    // There is one table for each type, it lasts as long as the program, and nobody has to free
    // it.
    static constexpr Codec kCodec = detail::MakeCodec<T>();
    return &kCodec;
}

}  // namespace corvane::engine
