#include "engine/reflect/TypeInfo.h"

#include <cxxabi.h>

#include <cstdlib>
#include <unordered_map>

#include "engine/assets/ContentIndex.h"

namespace corvane::engine {

namespace {

std::unordered_multimap<std::string_view, const TypeInfo*>& Registry() {
    static std::unordered_multimap<std::string_view, const TypeInfo*> registry;
    return registry;
}

std::string FullTypeName(const std::type_info& type) {
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr);
    std::string name = demangled ? demangled : type.name();
    std::free(demangled);
    return name;
}

std::string_view LastPiece(std::string_view name) {
    const std::size_t colons = name.rfind("::", name.find('<'));
    return colons == std::string_view::npos ? name : name.substr(colons + 2);
}

}  // namespace

void TypeInfo::Register() const { Registry().emplace(name, this); }

const TypeInfo* TypeInfo::Find(std::string_view name) {
    const std::string_view shortName = LastPiece(name);
    const TypeInfo* found = nullptr;
    for (auto [it, end] = Registry().equal_range(shortName); it != end; ++it) {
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

std::string ShortTypeName(const std::type_info& type) {
    std::string name(LastPiece(FullTypeName(type)));
    if (name.ends_with('*')) name.pop_back();
    return name;
}

}  // namespace corvane::engine
