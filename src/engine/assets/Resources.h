#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Asset.h"

namespace corvane::engine {

template <class T>
concept LoadsItself = requires(std::string_view name) {
    T::LoadByName(name);
};

/// Finds assets by the end of their path: "Lives", or "FirebaseSO/Lives" to be more exact.
class Resources {
public:
    /// Empty if there is no such asset of this type.
    template <class T>
    static Ref<T> Load(std::string_view path) {
        if constexpr (LoadsItself<T>) {
            return T::LoadByName(path);
        } else {
            return RefTo<T>(Find(path, TypeQuery::For<T>()));
        }
    }

    /// The only data asset of this type; throws `ContentError` if there is not exactly one.
    template <class T>
    static Ref<T> Only() {
        return RefTo<T>(RequireOnly(TypeQuery::For<T>()));
    }

    /// Every data asset of this type, in order of path; `folder` keeps those below such a folder.
    template <class T>
    static std::vector<Ref<T>> LoadAll(std::string_view folder = {}) {
        return RefsTo<T>(FindAll(folder, TypeQuery::For<T>()));
    }

    /// Takes over an asset made in code, and enables it.
    template <class T>
    static Ref<T> Adopt(std::string path, std::unique_ptr<T> asset) {
        const Ref<T> ref = asset.get();
        Keep(std::move(path), asset.release());
        return ref;
    }

    /// A new asset with default fields, which no path leads to.
    template <class T>
    static Ref<T> Create(std::string name = {}) {
        return Adopt(std::move(name), std::make_unique<T>());
    }

    /// Destroys the loaded data assets and templates below a content folder; they load again on
    /// their next use.
    static void Unload(std::string_view folder);

    static Asset* Find(std::string_view path, TypeQuery query);
    /// Null unless there is exactly one.
    static Asset* FindOnly(TypeQuery query);
    static std::vector<EngineObject*> FindAll(std::string_view folder, TypeQuery query);
    static void Keep(std::string path, Asset* asset);

private:
    friend class AssetCatalog;

    static Asset* RequireOnly(TypeQuery query);
    static void SetPath(Asset& asset, std::string path);
    static void Enable(Asset& asset);
};

}  // namespace corvane::engine
