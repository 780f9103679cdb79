#include "game/persistence/records/GameData.h"

#include "game/core/localization/LanguageChoice.h"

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

// The language that the player chose is kept here. Reading a record that does not exist would
// create it, and texts are shown before login.
const bool keepsLanguage =
    (core::KeepLanguageChoiceIn({
         .read =
             [] {
                 return gameDataRecord.Exists()
                            ? static_cast<core::Languages>(gameDataRecord->selectedLanguage)
                            : core::Languages::None;
             },
         .write =
             [](core::Languages language) {
                 gameDataRecord->selectedLanguage = static_cast<int>(language);
                 gameDataRecord.Save();
             },
     }),
     true);

}  // namespace
}  // namespace corvane::persistence
