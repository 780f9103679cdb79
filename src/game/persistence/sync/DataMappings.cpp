/*
 * Keeps two tables by key: readers that give a record's text for the cloud, and writers that store
 * a text that came from it. Uploads go through `ReadLocalDataToWriteOnServer`, restores through
 * `WriteServerDataInLocalCache`, which ends by firing its signal. `RegisterSyncedRecord` fills in
 * the ordinary reader and writer, both built on the record's `StoredType`.
 */
#include "game/persistence/sync/DataMappings.h"

#include <algorithm>
#include <stdexcept>

#include "game/core/Core.h"
#include "game/persistence/store/LocalDataStore.h"

namespace corvane::persistence {
namespace {

constexpr const char* kTag = "ServerToLocal";

/// The readers, or the writers, by key. Records register while statics are initialised.
template <class Function>
OrderedMap<std::string, Function>& Table() {
    // Built on first use, because registrations in other source files may run before this file's
    // own statics exist. Each `Function` type gets its own table.
    static OrderedMap<std::string, Function> table;
    return table;
}

template <class Function>
void Enter(const std::string& key, Function function) {
    // Nothing can catch this throw while statics are initialised, so a bad registration then ends
    // the program at launch.
    if (IsBlank(key) || !function) {
        throw std::invalid_argument("Input data is Invalid. either key or action is null.");
    }
    Table<Function>()[key] = std::move(function);
}

void WriteOne(const std::string& key, const std::string& data) {
    const auto writer = Table<WriteDataOnLocalCache>().ValueOr(key);
    if (!writer) {
        // A key with a reader but no writer was registered for upload alone, as the device info
        // is, so meeting it here is no error.
        const bool isUploadOnly = Table<ReadLocalDataFromCache>().contains(key);
        return Log::Write(isUploadOnly ? Log::Level::Debug : Log::Level::Error, kTag,
                          "No local data writer action is assigned for Key " + key);
    }
    if (IsBlank(data)) return Log::Error(kTag, "Server has in valid data for the key " + key);
    try {
        // The loss is forgotten only once the writer has returned. If it throws, the key stays
        // among the lost ones, and the catch lets the remaining keys go on.
        writer(LocalDataStore::Main(), key, data);
        LocalDataStore::Main().ForgetLoss(key);
    } catch (const std::exception& error) {
        Log::Error(kTag, "Server has in valid data for the key " + key + ": " + error.what());
    }
}

}  // namespace

void LocalToServerDataMapping::Register(const std::string& key, ReadLocalDataFromCache reader) {
    Enter(key, std::move(reader));
}

std::vector<std::string> LocalToServerDataMapping::GetAllKeysForMappedData() {
    std::vector<std::string> keys;
    for (const auto& entry : Table<ReadLocalDataFromCache>()) keys.push_back(entry.first);
    return keys;
}

CloudValues LocalToServerDataMapping::ReadLocalDataToWriteOnServer(
    const std::vector<std::string>& keys, std::vector<std::string>* keysWithIssue) {
    LocalDataStore& store = LocalDataStore::Main();
    CloudValues values;
    // Reading a missing record queues it, and `keys` may be the queue itself.
    for (const std::string& key : std::vector(keys)) {
        const auto reader = Table<ReadLocalDataFromCache>().ValueOr(key);
        if (!reader) Log::Error(kTag, "No local data reader action is assigned for Key " + key);
        const auto text = reader(store, key);
        // A key that the store counts as lost is held back even if its reader gave a text, so that
        // text does not reach the cloud.
        if (text && std::ranges::count(store.LostKeys(), key) == 0) {
            values[key] = *text;
        } else if (keysWithIssue) {
            keysWithIssue->push_back(key);
        }
    }
    return values;
}

void ServerToLocalDataMapping::Register(const std::string& key, WriteDataOnLocalCache writer) {
    Enter(key, std::move(writer));
}

void ServerToLocalDataMapping::WriteServerDataInLocalCache(const CloudValues& dataFromServer) {
    for (const auto& [key, data] : dataFromServer) WriteOne(key, data);
    Fire<DidCompleteServerToLocalSync>();
}

// Reader and writer are looked up separately, so a key with its own reader still gets the ordinary
// writer. The lambdas hold `type` by reference: it must outlive the tables, as the static from
// `StoredType::Of` does.
void RegisterSyncedRecord(const std::string& key, const StoredType& type, SyncDirection direction) {
    if (!Table<ReadLocalDataFromCache>().contains(key)) {
        LocalToServerDataMapping::Register(
            key, [&type](LocalDataStore& store, const std::string& key) {
                return std::optional(type.ToText(store.Get(key, type, nullptr)));
            });
    }
    if (direction == SyncDirection::Both && !Table<WriteDataOnLocalCache>().contains(key)) {
        ServerToLocalDataMapping::Register(
            key, [&type](LocalDataStore& store, const std::string& key, const std::string& data) {
                // `FromText` throws before `Set` is entered, so an unfit text leaves the record as
                // it was. The value stays out of the pending list, since the cloud already has it.
                store.Set(key, type, type.FromText(data).get(),
                          {.shouldEncrypt = true, .willAddInPendingList = false});
            });
    }
}

}  // namespace corvane::persistence
