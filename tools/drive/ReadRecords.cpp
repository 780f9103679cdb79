#include "drive/ReadRecords.h"

#include <fmt/core.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>

#include "engine/support/Files.h"
#include "engine/support/Paths.h"
#include "game/persistence/store/KeyFiles.h"
#include "game/persistence/store/LocalDataStore.h"

namespace corvane::drive {

namespace fs = std::filesystem;

namespace {

/// A scratch folder, gone with the object.
struct ScratchFolder {
    std::string path;
    ScratchFolder() {
        std::string name = (fs::temp_directory_path() / "zivoduv-records.XXXXXX").string();
        if (mkdtemp(name.data()) != nullptr) path = name;
    }
    ~ScratchFolder() {
        std::error_code error;
        if (!path.empty()) fs::remove_all(path, error);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
};

}  // namespace

engine::Json RecordJson(const std::string& text) {
    if (text == "True" || text == "False") return text == "True";
    return engine::Json::TryParse(text).value_or(text);
}

void PrintRecords(const persistence::LocalDataStore& store, const std::vector<std::string>& keys) {
    for (const std::string& key : keys) {
        if (const auto text = store.StoredText(key))
            fmt::print("{} {}\n", key, RecordJson(*text).Dump());
    }
}

int ReadRecordsOf(const std::string& folder, const std::vector<std::string>& keys) {
    const ScratchFolder scratch;
    if (scratch.path.empty()) {
        fmt::print(stderr, "Cannot make a folder to read the records in\n");
        return 2;
    }
    // The records' folder as it stands, links and damage and all: the store mends and sets aside
    // in the copy, as the launch would in the folder.
    std::error_code error;
    const fs::path records = fs::path(folder) / "infos";
    if (fs::exists(fs::symlink_status(records, error))) {
        fs::copy(records, fs::path(scratch.path) / "infos",
                 fs::copy_options::recursive | fs::copy_options::copy_symlinks, error);
        if (error) {
            fmt::print(stderr, "Cannot copy the records of {}: {}\n", folder, error.message());
            return 2;
        }
    }
    Paths::SetData(scratch.path);
    // The copy is thrown away: nothing it writes need outlast a power cut, nor wait for a thread.
    SetDurableWrites(false);
    persistence::KeyFiles::WriteInBackground(false);
    {
        const persistence::LocalDataStore store(scratch.path);
        PrintRecords(store, keys);
    }
    std::fflush(stdout);
    return 0;
}

}  // namespace corvane::drive
