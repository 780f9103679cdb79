#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/ContentReport.h"
#include "engine/assets/Resources.h"

namespace corvane::engine {

/// The assets of a type that has a file format of its own: one instance per file.
template <class T>
class FileAssets {
public:
    using Reader = std::unique_ptr<T> (*)(const std::string& path, std::string text);

    FileAssets(std::string_view extension, Reader read) : extension(extension), read(read) {}

    /// Empty if no file has this name; throws `ContentError` if it is broken.
    Ref<T> Load(std::string_view name) {
        const auto path = ContentIndex::Find(name, extension);
        if (!path) return {};
        Ref<T>& asset = loaded[*path];
        if (!asset) {
            const ReadingContent reading({*path});
            asset = Resources::Adopt(NameOf(*path), read(*path, ContentIndex::Read(*path)));
        }
        return asset;
    }

    /// Loads every file, complaining of the broken ones.
    void CheckAll() {
        for (const std::string& path : ContentIndex::EndingWith(extension)) {
            try {
                Load(NameOf(path));
            } catch (const ContentError& error) {
                ContentReport::Complain(error);
            }
        }
    }

private:
    std::string NameOf(const std::string& path) const {
        return path.substr(0, path.size() - extension.size());
    }

    std::string_view extension;
    Reader read;
    std::map<std::string, Ref<T>> loaded;
};

}  // namespace corvane::engine
