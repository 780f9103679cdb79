/*
 * Holds one table for the whole process, keyed first by the exact C++ type and then by name,
 * behind the typed templates of the header. Adding claims a free name, removing needs the very
 * asset that holds it, and a lookup gives null when nothing does.
 */
#include "game/core/data/AssetRegistry.h"

#include <map>
#include <stdexcept>
#include <typeindex>
#include <unordered_map>

#include "game/core/Core.h"

namespace corvane::core {

namespace {

constexpr const char* kTag = "AssetRegistry";

using AssetsByName = std::map<std::string, Ref<Asset>, std::less<>>;

AssetsByName& AssetsOf(const std::type_info& type) {
    // Allocated once and never deleted, so that destructors running at program exit can still use
    // it.
    static auto& table = *new std::unordered_map<std::type_index, AssetsByName>;
    return table[type];
}

const std::string& NameOf(const Asset* asset) {
    if (!asset) throw std::invalid_argument("The provided so instance is NULL.");
    return asset->Name();
}

}  // namespace

bool AssetRegistry::Add(const std::type_info& type, Asset* asset) {
    Ref<Asset>& entry = AssetsOf(type)[NameOf(asset)];
    if (entry) {
        // Registering the stored asset again also returns false, but is not logged as a duplicate.
        if (entry != asset)
            Log::Info(kTag, "Dupliicate asset loaded from addressables, " + asset->Name());
        return false;
    }
    entry = asset;
    Log::Debug(kTag, "Successfully registered " + asset->Name());
    return true;
}

bool AssetRegistry::Remove(const std::type_info& type, Asset* asset) {
    // `NameOf` throws for null before the comparison, so a null asset can't pass as equal to the
    // null of a missing entry.
    if (Find(type, NameOf(asset)) != asset) return false;
    AssetsOf(type).erase(asset->Name());
    Log::Debug(kTag, "Successfully deregistered " + asset->Name());
    return true;
}

Asset* AssetRegistry::Find(const std::type_info& type, std::string_view name) {
    const AssetsByName& assets = AssetsOf(type);
    const auto found = assets.find(name);
    return found == assets.end() ? nullptr : found->second.Get();
}

Asset* AssetRegistry::FindOrCreate(const std::type_info& type, std::string_view name,
                                   Asset* (*create)()) {
    if (Asset* existing = Find(type, name)) return existing;
    Asset* asset = create();
    AssetsOf(type)[std::string(name)] = asset;
    Resources::Keep(std::string(name), asset);
    return asset;
}

}  // namespace corvane::core
