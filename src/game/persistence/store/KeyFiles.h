#pragma once

#include <memory>
#include <optional>
#include <string>
#include <unordered_set>

#include "engine/support/OrderedMap.h"
#include "game/persistence/store/LocalFileDataStore.h"
#include "game/persistence/store/StoredType.h"

namespace corvane::persistence {

/// On the bus when the disk refuses the player's data after it took all of it: once per run of
/// failures, so a notice shows once until saving has caught up and fails again.
struct CannotSaveSignal {};

/// The files of the local store, made safe: each has a backup, a damaged one is mended from it,
/// and a text that the disk refuses waits in memory.
class KeyFiles {
public:
    struct Loaded {
        std::shared_ptr<void> value;  ///< null if there is none
        bool isLost = false;          ///< there was one, and it is beyond repair
    };

    explicit KeyFiles(const std::string& basePath) : files(basePath) {}

    bool Has(const std::string& key) const;
    /// Without its cipher layers.
    std::optional<std::string> TextOf(const std::string& key) const;
    Loaded Load(const std::string& key, const StoredType& type);
    bool Write(const std::string& key, const std::string& text);
    /// True once nothing waits.
    bool Flush();
    void Clear();

private:
    /// Throws if the file does not hold a value of the type.
    static std::shared_ptr<void> Decode(const LocalFileDataStore::RawData& raw,
                                        const StoredType& type);
    Loaded Recover(const std::string& key, const StoredType& type);

    LocalFileDataStore files;
    engine::OrderedMap<std::string, std::string> unwritten;
    /// Keys whose file this store has written or found. Each localised text asks whether the
    /// game's record exists, and that need not reach the disk every time.
    mutable std::unordered_set<std::string> present;
    bool isRefused = false;
};

}  // namespace corvane::persistence
