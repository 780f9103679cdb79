/*
 * Keeps a catalogue of the data assets written in JSON and creates each one on its first use. The
 * first access scans the files and stores type, place and text; searches then work on paths and
 * types, and AssetCatalog::Load turns the chosen entry into a live object: path first, then
 * fields, then OnEnable. Assets made in code come in through Keep and inline ones through
 * ReadInline; neither enters the catalogue, so Find does not reach them.
 */
#include "engine/assets/Resources.h"

#include <unordered_map>
#include <unordered_set>

#include "engine/assets/AssetCatalog.h"
#include "engine/assets/ContentReport.h"
#include "engine/assets/TemplateBuilder.h"
#include "engine/reflect/Serialize.h"
#include "engine/reflect/ValueError.h"
#include "engine/scene/Lifecycle.h"
#include "engine/support/Boundary.h"
#include "engine/support/FrameCosts.h"

namespace corvane::engine {

REGISTER(Asset);

namespace {

struct Entry {
    ContentPlace place;
    const TypeInfo* type;
    std::string json;  ///< as text, which takes a fraction of the memory
    Ref<Asset> loaded;
};

// The entry at an index belongs to the path at the same index, so the two lists must grow
// together, as they do in AddEntry. The samples are the blank objects that Fits asks.
struct Catalog {
    PathTable paths;
    std::vector<Entry> entries;
    std::unordered_map<const TypeInfo*, EngineObject*> samples;
};

std::unordered_set<Asset*>& LiveAssets() {
    // Allocated and never freed, so that an asset destroyed while the program's statics are torn
    // down can still take itself out of the set.
    static auto& assets = *new std::unordered_set<Asset*>;
    return assets;
}

const TypeInfo& AssetType(const std::string& name) {
    const TypeInfo* type = TypeInfo::Find(name);
    if (!type || type->isComponent || !type->create) {
        throw ContentError("\"" + name + "\" is not a registered asset type");
    }
    return *type;
}

/// The line on which a member's name next appears, from a given line on.
int LineOfMember(std::string_view text, const std::string& name, int fromLine) {
    const std::string quoted = '"' + name + "\":";
    for (auto at = text.find(quoted); at != std::string::npos; at = text.find(quoted, at + 1)) {
        if (const int line = ContentIndex::LineAt(text, at); line >= fromLine) return line;
    }
    return fromLine;
}

void AddEntry(Catalog& catalog, std::string path, const ContentPlace& place, const Json& json,
              const Json& usualType) {
    const ReadingContent reading(place);
    try {
        // The type is looked up before anything is added, so an unknown one leaves both lists as
        // they were. A member's own "$type" goes before the one of its group.
        const TypeInfo& type =
            AssetType((json.Contains("$type") ? json["$type"] : usualType).AsString());
        catalog.paths.Add(std::move(path));
        catalog.entries.push_back({place, &type, json.Dump(), {}});
    } catch (const ContentError& error) {
        ContentReport::Complain(error);
    }
}

void AddFile(Catalog& catalog, const std::string& file) {
    const std::string text = ContentIndex::Read(file);
    // A text search is enough to pass over files that cannot hold an asset, without parsing them.
    if (text.find("\"$type\"") == std::string::npos) return;
    const Json json = Json::Parse(text);
    if (!json.IsObject()) return;
    if (const Json* group = json.Find("$assets")) {
        const std::string folder = file.substr(0, file.rfind('/') + 1);
        for (const auto& [name, member] : group->Members()) {
            // Members take the folder of the file and not its name: "Small" in "shop/Offers.json"
            // becomes "shop/Small". A file that is a single asset, such as "shop/Daily.json",
            // becomes "shop/Daily".
            AddEntry(catalog, folder + name, {file, LineOfMember(text, name, 1)}, member,
                     json["$type"]);
        }
    } else if (json.Contains("$type")) {
        AddEntry(catalog, file.substr(0, file.rfind('.')), {file, 1}, json, {});
    }
}

Catalog& TheCatalog() {
    static Catalog* catalog = nullptr;
    if (catalog) return *catalog;
    // Set before the scan, so that a call which comes back here during the scan gets the catalogue
    // as far as it is filled and does not start a second one.
    catalog = new Catalog;
    for (const std::string& file : ContentIndex::EndingWith(".json")) {
        try {
            AddFile(*catalog, file);
        } catch (const JsonError& error) {
            ContentReport::Complain(
                ContentError({file, static_cast<int>(error.line)}, error.what()));
        }
    }
    return *catalog;
}

/// Asks a blank asset of the entry's type, so that searching loads nothing.
bool Fits(std::size_t index, TypeQuery query) {
    const TypeInfo* type = TheCatalog().entries[index].type;
    if (type->type == *query.type) return true;
    EngineObject*& sample = TheCatalog().samples[type];
    // Made once for each type and kept, as the reference points into the map.
    if (!sample) sample = type->create();
    return query.cast(sample) != nullptr;
}

bool IsBelow(const std::string& path, std::string_view folder) {
    // Slashes on both sides make whole folder names match at any depth: "art/ui/Pop" is below
    // "ui", "gui/Pop" is not. An empty folder becomes "/" and matches every path.
    std::string piece = "/" + std::string(folder);
    if (!piece.ends_with('/')) piece += '/';
    return ("/" + path).find(piece) != std::string::npos;
}

}  // namespace

void Asset::Dismantle() {
    // OnDisable runs while the asset still counts as live; it is buried after the set has let go
    // of it.
    Guard(assetName, [this] { OnDisable(); });
    LiveAssets().erase(this);
    Lifecycle::Bury(*this);
}

std::size_t AssetCatalog::Count() { return TheCatalog().entries.size(); }

// The scan happens on first access, so asking for the catalogue and dropping the result is enough.
void AssetCatalog::ReadAhead() { TheCatalog(); }

const ContentPlace& AssetCatalog::PlaceOf(std::size_t index) {
    return TheCatalog().entries[index].place;
}

Asset* AssetCatalog::Load(std::size_t index) {
    Entry& entry = TheCatalog().entries[index];
    if (entry.loaded) return entry.loaded.Get();
    const CostScope cost([&] { return "load " + std::string(entry.type->name); });
    auto* asset = static_cast<Asset*>(entry.type->create());
    entry.loaded = asset;  // before its fields, which may lead back to it
    // Comes before Fill, which uses the asset's name in its complaints and when enabling it.
    Resources::SetPath(*asset, TheCatalog().paths.Paths()[index]);
    Fill(*asset, Json::Parse(entry.json), entry.place);
    return asset;
}

void AssetCatalog::Fill(Asset& asset, const Json& json, const ContentPlace& place) {
    const ReadingContent reading(place);
    const Reader reader{.isContent = true};
    // Has to live until the end of the method, because the set below holds pointers to the fields
    // in this list.
    const FieldList fields = asset.GetFields();
    std::unordered_set<const Field*> given;
    for (const auto& [name, value] : json.Members()) {
        // Noted before the value is read, so a broken value is complained of once and not a second
        // time as unset. A name that is no field adds a null, which matches nothing later.
        given.insert(fields.Find(name));
        // Each member is read through an object of its own, so a bad value costs that field and
        // the others are still filled.
        Json single = Json::Object();
        single[name] = value;
        try {
            ReadFields(fields, single, reader);
        } catch (const ValueError& error) {
            // The stored JSON has no line numbers, so the file is read again to find the member.
            // Searching from the asset's own line skips members of the same name in assets further
            // up.
            const std::string text =
                place.file.ends_with(".json") ? ContentIndex::Read(place.file) : "";
            const int line = LineOfMember(text, error.innermost, place.line);
            ContentReport::Complain(ContentError({place.file, line}, error.what()));
        }
    }
    for (const Field& field : fields) {
        // Fields that the content leaves out get the chance to find a default through their codec;
        // a required one that finds none is complained of, and the asset is enabled all the same.
        if (!field.codec->bind || given.contains(&field)) continue;
        if (field.codec->bind(field, reader) || field.isOptional) continue;
        ContentReport::Complain(
            ContentError(asset.Name() + ": " + std::string(field.name) + " is not set"));
    }
    Resources::Enable(asset);
}

void AssetCatalog::Unload(std::string_view folder) {
    for (const Entry& entry : TheCatalog().entries) {
        // Tests the file, not the asset's path, and leaves the entry in place, so that Load can
        // build the asset again from the kept text.
        if (IsBelow(entry.place.file, folder)) DestroyImmediate(entry.loaded);
    }
}

Asset* AssetCatalog::FindByFieldName(std::string_view name, TypeQuery query) {
    if (Asset* asset = Resources::Find(name, query)) return asset;
    // "_lives" is tried as it stands and then as "Lives". The name needs at least one character
    // that is not an underscore.
    std::string capitalised(name.substr(name.find_first_not_of('_')));
    capitalised[0] = static_cast<char>(std::toupper(capitalised[0]));
    return Resources::Find(capitalised, query);
}

Asset* AssetCatalog::ReadInline(const Json& json, TypeQuery query) {
    const TypeInfo& type =
        AssetType(json.Contains("$type") ? json["$type"].AsString() : ShortTypeName(*query.type));
    // Owns the object until the type is known to fit, so the throw below frees it.
    std::unique_ptr<EngineObject> made(type.create());
    if (!query.cast(made.get())) throw ValueError("should be a " + ShortTypeName(*query.type));
    auto* asset = static_cast<Asset*>(made.release());
    Resources::SetPath(*asset, std::string(type.name));
    // Place() gives a reference to the current place, which Fill replaces while it runs, so it is
    // handed a copy.
    Fill(*asset, json, ContentPlace(ReadingContent::Place()));
    return asset;
}

Asset* Resources::Find(std::string_view path, TypeQuery query) {
    auto matches = TheCatalog().paths.Matches(path);
    // Unfitting types go before the nearest match is chosen; otherwise an asset of another type
    // with the same name could win or cause a tie.
    std::erase_if(matches, [&](std::size_t index) { return !Fits(index, query); });
    const auto index = TheCatalog().paths.Nearest(matches);
    return index ? AssetCatalog::Load(*index) : nullptr;
}

Asset* Resources::FindOnly(TypeQuery query) {
    // Subtypes only count when no asset has the very type.
    std::vector<std::size_t> exact;
    std::vector<std::size_t> fitting;
    for (std::size_t i = 0; i < AssetCatalog::Count(); ++i) {
        if (TheCatalog().entries[i].type->type == *query.type) exact.push_back(i);
    }
    for (std::size_t i = 0; exact.empty() && i < AssetCatalog::Count(); ++i) {
        if (Fits(i, query)) fitting.push_back(i);
    }
    // One asset of the very type wins even beside several of its subtypes. With none of the very
    // type and two subtypes there is no answer, and nothing is loaded.
    const auto& found = exact.empty() ? fitting : exact;
    return found.size() == 1 ? AssetCatalog::Load(found[0]) : nullptr;
}

Asset* Resources::RequireOnly(TypeQuery query) {
    if (Asset* asset = FindOnly(query)) return asset;
    throw ContentError("There should be exactly one asset of type " + ShortTypeName(*query.type));
}

std::vector<EngineObject*> Resources::FindAll(std::string_view folder, TypeQuery query) {
    std::vector<EngineObject*> all;
    for (std::size_t i = 0; i < AssetCatalog::Count(); ++i) {
        if (!folder.empty() && !IsBelow(TheCatalog().paths.Paths()[i], folder)) continue;
        if (Fits(i, query)) all.push_back(AssetCatalog::Load(i));
    }
    return all;
}

void Resources::Unload(std::string_view folder) {
    AssetCatalog::Unload(folder);
    UnloadTemplates([&](const std::string& file) { return IsBelow(file, folder); });
}

void Resources::Keep(std::string path, Asset* asset) {
    // OnEnable follows at once, so the caller must have filled the asset's fields by now.
    SetPath(*asset, std::move(path));
    Enable(*asset);
}

void Resources::SetPath(Asset& asset, std::string path) {
    // Cut out before the path is moved away. "FirebaseSO/Lives" gives "Lives"; without a slash the
    // whole path is the name.
    asset.assetName = path.substr(path.rfind('/') + 1);
    asset.assetPath = std::move(path);
    LiveAssets().insert(&asset);
}

void Resources::Enable(Asset& asset) {
    Guard(asset.Name(), [&] { asset.OnEnable(); });
}

}  // namespace corvane::engine
