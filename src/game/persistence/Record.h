#pragma once

#include <string>
#include <utility>

#include "game/persistence/store/LocalDataStore.h"
#include "game/persistence/sync/DataMappings.h"

namespace corvane::persistence {

/// Names a stored value: a struct with `FIELDS`, a list, a number, a flag or a text. It holds only
/// the key, so it always leads to the current value, and is cheap to make for a computed key.
///
///     inline const Record<bool> hasRatedRecord{"hasRated"};
///     if (!*hasRatedRecord) hasRatedRecord.Set(true);
template <class T>
class Record {
public:
    explicit Record(std::string key, SaveOptions options = {})
        : key(std::move(key)), options(options) {
        LocalDataStore::Declare(this->key, StoredType::Of<T>());
    }
    /// A text with a rule of its own: a file whose text breaks it is damaged, as any other.
    Record(std::string key,
           bool (*isWhole)(const std::string& text)) requires std::is_same_v<T, std::string>
        : Record(std::move(key)) {
        LocalDataStore::RequireShape(this->key, isWhole);
    }

    const std::string& Key() const { return key; }
    /// Whether anything was ever saved; the first read saves the default.
    bool Exists() const { return LocalDataStore::Main().HasKey(key); }

    T& operator*() const { return LocalDataStore::Main().GetKey<T>(key); }
    T* operator->() const { return &**this; }

    /// Writes the changes made through `->`.
    void Save() const { Set(**this); }
    void Set(const T& value) const { LocalDataStore::Main().SetKey(key, value, options); }
    /// Writes without stamping the record or queuing it for the cloud.
    void SaveWithoutUpload() const {
        LocalDataStore::Main().SetKey(key, **this, {options.shouldEncrypt, false});
    }

private:
    std::string key;
    SaveOptions options;
};

/// A record that cloud save uploads and restores. Declaring it is all that takes:
///
///     inline const SyncedRecord<LifeData> lifeRecord{"LifeSystem"};
///     lifeRecord->lives -= 1;
///     lifeRecord.Save();
template <class T>
class SyncedRecord : public Record<T> {
    static_assert(std::is_base_of_v<SyncableData, T>, "Derive the record from SyncableData");

public:
    explicit SyncedRecord(std::string key, SaveOptions options = {.shouldEncrypt = true},
                          SyncDirection direction = SyncDirection::Both)
        : Record<T>(std::move(key), options) {
        RegisterSyncedRecord(this->Key(), StoredType::Of<T>(), direction);
    }
};

}  // namespace corvane::persistence
