/*
 * Keeps one process-wide table of registered types under their short names, and answers lookups
 * and inheritance questions from it. Each `TypeInfo` adds itself while it is constructed.
 * Qualified names are not stored: they are worked out from the C++ runtime's type descriptions
 * when a lookup needs them.
 */
#include "engine/reflect/TypeInfo.h"

#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <unordered_map>
#include <utility>

#include "engine/assets/ContentIndex.h"

namespace corvane::engine {

namespace {

// `REGISTER` makes static objects in many .cpp files, whose order of construction is not fixed. A
// static inside the function exists by the first call, whichever file comes first. The keys are
// views, so the text of a name must outlive the table.
std::unordered_multimap<std::string_view, const TypeInfo*>& Registry() {
    static std::unordered_multimap<std::string_view, const TypeInfo*> registry;
    return registry;
}

std::string FullTypeName(const std::type_info& type) {
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr);
    // The demangler returns null on failure, and then the raw name serves. Its result comes from
    // `malloc`, hence the `free` below.
    std::string name = demangled ? demangled : type.name();
    std::free(demangled);
    return name;
}

std::string_view LastPiece(std::string_view name) {
    // The search starts at the first '<' and goes backwards, so that colons in template arguments
    // do not count: "a::Box<b::C>" gives "Box<b::C>".
    const std::size_t colons = name.rfind("::", name.find('<'));
    return colons == std::string_view::npos ? name : name.substr(colons + 2);
}

// Climbs the class descriptions of the Itanium C++ ABI. A class with one plain public base has the
// first kind, other derived classes the second, and a class without bases matches neither and ends
// the climb.
bool IsKindOf(const std::type_info& type, const std::type_info& base) {
    if (type == base) return true;
    if (const auto* single = dynamic_cast<const abi::__si_class_type_info*>(&type)) {
        return IsKindOf(*single->__base_type, base);
    }
    const auto* several = dynamic_cast<const abi::__vmi_class_type_info*>(&type);
    for (unsigned i = 0; several && i < several->__base_count; ++i) {
        if (IsKindOf(*(several->__base_info + i)->__base_type, base)) return true;
    }
    return false;
}

}  // namespace

void TypeInfo::Register() const { Registry().emplace(name, this); }

std::vector<const TypeInfo*> TypeInfo::AllNamed(std::string_view name) {
    std::vector<const TypeInfo*> types;
    for (auto [it, end] = Registry().equal_range(LastPiece(name)); it != end; ++it) {
        types.push_back(it->second);
    }
    return types;
}

const TypeInfo* TypeInfo::Find(std::string_view name) {
    const std::string_view shortName = LastPiece(name);
    const TypeInfo* found = nullptr;
    for (auto [it, end] = Registry().equal_range(shortName); it != end; ++it) {
        // A bare name accepts every entry under its key, so two of them are ambiguous and throw
        // below. A qualified one must also match the end of the full name.
        if (shortName != name && !FullTypeName(it->second->type).ends_with(name)) continue;
        if (found) {
            throw ContentError("Both " + FullTypeName(found->type) + " and " +
                               FullTypeName(it->second->type) +
                               " exist: write module::" + std::string(shortName));
        }
        found = it->second;
    }
    return found;
}

bool TypeInfo::DerivesFrom(const TypeInfo& base) const {
    // A type does not count as derived from itself, although `IsKindOf` would say yes.
    if (&base == this) return false;
    // Templates ask this for every part of every object they expand, and walking the classes'
    // descriptions compares their names. The answers never change: one table a thread.
    thread_local std::map<std::pair<const TypeInfo*, const TypeInfo*>, bool> answers;
    const auto [answer, isNew] = answers.try_emplace({this, &base});
    // A new entry starts as false and is filled in at once; later calls skip the walk.
    if (isNew) answer->second = IsKindOf(type, base.type);
    return answer->second;
}

std::string ShortTypeName(const std::type_info& type) {
    // The copy is made before the temporary full name that `LastPiece` points into is destroyed.
    std::string name(LastPiece(FullTypeName(type)));
    if (name.ends_with('*')) name.pop_back();
    return name;
}

}  // namespace corvane::engine
