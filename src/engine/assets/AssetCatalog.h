#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/ContentIndex.h"
#include "engine/assets/Resources.h"
#include "engine/support/Json.h"

namespace corvane::engine {

/// The authored data assets: which there are, and making them on first use.
class AssetCatalog {
public:
    static std::size_t Count();
    /// Reads every content file that may hold assets, as their first use would: on another
    /// thread, before anything else asks for an asset.
    static void ReadAhead();
    static const ContentPlace& PlaceOf(std::size_t index);
    static Asset* Load(std::size_t index);
    static void Unload(std::string_view folder);

    /// The asset named like a field, whose first letter is usually small.
    static Asset* FindByFieldName(std::string_view name, TypeQuery query);
    /// An asset written out where a reference is expected.
    static Asset* ReadInline(const Json& json, TypeQuery query);

private:
    static void Fill(Asset& asset, const Json& json, const ContentPlace& place);
};

}  // namespace corvane::engine
