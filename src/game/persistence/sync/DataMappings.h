#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Callback.h"
#include "engine/support/OrderedMap.h"

namespace corvane::persistence {

class LocalDataStore;
struct StoredType;

/// On the bus after cloud values were written. Records are current by then; only what a feature
/// derived from them (timers, views) needs refreshing.
struct DidCompleteServerToLocalSync {};

/// Record texts by key, as the cloud holds them.
using CloudValues = engine::OrderedMap<std::string, std::string>;

/// Gives the text to upload for a key, or nothing.
using ReadLocalDataFromCache =
    engine::Callback<std::optional<std::string>(LocalDataStore&, const std::string& key)>;
/// Stores a cloud text without queuing it; throws if the text is unfit.
using WriteDataOnLocalCache =
    engine::Action<LocalDataStore&, const std::string& /*key*/, const std::string& /*data*/>;

/// What cloud save may upload. A later registration of a key replaces the earlier one.
class LocalToServerDataMapping {
public:
    static void Register(const std::string& key, ReadLocalDataFromCache reader);
    static std::vector<std::string> GetAllKeysForMappedData();
    /// Keys with no reader, or whose reader gave nothing, are left out and put in `keysWithIssue`.
    static CloudValues ReadLocalDataToWriteOnServer(
        const std::vector<std::string>& keys, std::vector<std::string>* keysWithIssue = nullptr);
};

/// What cloud save may restore.
class ServerToLocalDataMapping {
public:
    static void Register(const std::string& key, WriteDataOnLocalCache writer);
    /// Skips and logs what is empty, unknown or unfit, then fires `DidCompleteServerToLocalSync`.
    static void WriteServerDataInLocalCache(const CloudValues& dataFromServer);
};

enum class SyncDirection { Both, UploadOnly };

/// Registers the ordinary reader and writer of a record, unless the key has its own.
void RegisterSyncedRecord(const std::string& key, const StoredType& type, SyncDirection direction);

}  // namespace corvane::persistence
