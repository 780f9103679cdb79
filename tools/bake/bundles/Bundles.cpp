// A file `Label.bundle` makes its folder a content bundle: the folder's templates and data with
// the atlas pages of its art. If the file says "built-in", the label is there from the install.

#include "Bake.h"
#include "engine/render/SpriteIndex.h"
#include "engine/support/Archive.h"
#include "engine/support/Crypto.h"
#include "engine/support/Json.h"
#include "engine/support/Strings.h"

namespace corvane::bake {

namespace {

using namespace engine;

const Path kFolder = "storage/bundles";

Archive Collect(const Bake& bake, const std::string& folder) {
    Archive archive;
    for (const char* suffix : {".xml", ".json"}) {
        for (const Path& source : bake.Sources(suffix)) {
            const std::string name = bake.NameOf(source);
            // The slash keeps the folder "farm" from also taking the files of "farmhouse".
            if (name.starts_with(folder + "/"))
                archive.files["content/" + name] = ReadBytes(source);
        }
    }
    const Path art = SpriteIndex::Folder;
    for (const auto& sprite :
         SpriteIndex::Read(ReadBytes(bake.outDir / art / SpriteIndex::FileName))) {
        const std::string name = "baked" / art / sprite.page;
        // Many sprites share a page, so it is read only for the first of them. The page goes in
        // whole, along with any sprites of other folders on it.
        if (!sprite.name.starts_with(folder + "/") || archive.files.contains(name)) continue;
        archive.files[name] = ReadBytes(bake.outDir / art / sprite.page);
    }
    return archive;
}

void BakeBundles(Bake& bake) {
    Json catalog = Json::Object();
    std::set<Path> outputs{kFolder / "catalog.json"};
    for (const Path& marker : bake.Sources(".bundle")) {
        const std::string folder = bake.NameOf(marker.parent_path());
        Json& entry = catalog[marker.stem().string()] = Json::Object({{"folder", folder}});
        // A built-in label is listed with its folder alone, without size or hash, and no bundle is
        // packed for it.
        if (Contains(ReadBytes(marker), "built-in")) continue;
        const std::string bytes = Collect(bake, folder).Pack();
        const std::string hash = ToHex(Sha256(bytes));
        entry["size"] = bytes.size();
        entry["hash"] = hash;
        // The file is named after the hash of its bytes, so changed content gets a new name. The
        // insert gives back the path even if an equal bundle has already put it there.
        WriteBytes(bake.outDir / *outputs.insert(kFolder / (hash + ".bundle")).first, bytes);
    }
    WriteBytes(bake.outDir / kFolder / "catalog.json", catalog.Dump(2));
    bake.Sweep(kFolder, outputs);
}

// Collect reads the sprite index and the pages from the output folder, so the art must be baked
// before this step runs.
const BakeStep step("bundles", BakeBundles, 100);

}  // namespace

}  // namespace corvane::bake
