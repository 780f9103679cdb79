#include "game/persistence/records/GameData.h"

namespace corvane::persistence {

const SyncedRecord<GameData> gameDataRecord{"GameData", {.shouldEncrypt = false}};

namespace {

// Unlike other records it counts as changed by a restore, so the next upload tells the cloud that
// this device has taken the save over.
void WriteGameData(LocalDataStore& store, const std::string& key, const std::string& json) {
    const StoredType& type = StoredType::Of<GameData>();
    store.Set(key, type, type.FromText(json).get(), {.shouldEncrypt = true});
}

const bool hasOwnWriter = (ServerToLocalDataMapping::Register("GameData", &WriteGameData), true);

}  // namespace
}  // namespace corvane::persistence
