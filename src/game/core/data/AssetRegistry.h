#pragma once

#include <string_view>
#include <typeinfo>

#include "engine/assets/Asset.h"

namespace corvane::core {

/// Keeps one live asset per type and name, so that content which brings its own copy of an asset
/// still meets the rest of the game on the first one. Passing no asset throws.
class AssetRegistry {
public:
    /// True if this call stored it; false if a live asset has the name already.
    template <class T>
    static bool Register(const engine::Ref<T>& asset) {
        return Add(typeid(T), asset.Get());
    }
    /// True if it was the registered one. A duplicate leaves the registered asset in place.
    template <class T>
    static bool Deregister(const engine::Ref<T>& asset) {
        return Remove(typeid(T), asset.Get());
    }
    template <class T>
    static engine::Ref<T> Resolve(std::string_view name) {
        return static_cast<T*>(Find(typeid(T), name));
    }
    /// Swaps the reference for the registered asset of its name, or registers it if it is first.
    template <class T>
    static void ReplaceResolve(engine::Ref<T>& asset) {
        if (!Register(asset)) asset = Resolve<T>(asset->Name());
    }

    /// The registered asset, made and registered first if there is none.
    template <class T>
    static engine::Ref<T> FindOrCreate(std::string_view name) {
        return static_cast<T*>(
            FindOrCreate(typeid(T), name, []() -> engine::Asset* { return new T; }));
    }

private:
    static bool Add(const std::type_info& type, engine::Asset* asset);
    static bool Remove(const std::type_info& type, engine::Asset* asset);
    static engine::Asset* Find(const std::type_info& type, std::string_view name);
    static engine::Asset* FindOrCreate(const std::type_info& type, std::string_view name,
                                       engine::Asset* (*create)());
};

}  // namespace corvane::core
