// The commands that print and assert on stored records. They see what was saved, not what a
// feature holds in memory.

#include <fmt/core.h>

#include "drive/ReadRecords.h"
#include "game/core/drive/Driver.h"
#include "game/persistence/store/EncryptionUtility.h"
#include "game/persistence/store/LocalDataStore.h"
#include "game/persistence/sync/DataMappings.h"

namespace corvane::drive {

namespace {

/// Empty if there is no such record or member. The pointer "/" stands for the whole value.
std::optional<Json> Stored(const std::string& key, const std::string& pointer = "/") {
    const auto text = persistence::LocalDataStore::Main().StoredText(key);
    if (!text) return std::nullopt;
    const Json record = RecordJson(*text);
    const Json* value = pointer == "/" ? &record : record.At(pointer);
    return value ? std::optional(*value) : std::nullopt;
}

void PrintRecord(Driver&, const Arguments& arguments) {
    const auto record = Stored(arguments.Word(0));
    if (!record) throw Failure("there is no such record");
    fmt::print("{}\n", record->Dump());
}

/// Each of the records named that is stored, as "KEY JSON" a line: what a sweep reads at once.
void PrintStoredRecords(Driver&, const Arguments& arguments) {
    std::vector<std::string> keys;
    for (std::size_t i = 0; i < arguments.Count(); ++i) keys.push_back(arguments.Word(i));
    PrintRecords(persistence::LocalDataStore::Main(), keys);
}

/// The keys of the records that cloud save keeps, one a line, as they registered.
void PrintSyncedRecords(Driver&, const Arguments&) {
    for (const std::string& key : persistence::LocalToServerDataMapping::GetAllKeysForMappedData())
        fmt::print("{}\n", key);
}

/// The file that the store would write for the text, as a record of another shape is made.
void PrintEnciphered(Driver&, const Arguments& arguments) {
    fmt::print("{}", persistence::EncryptionUtility::Encrypt(arguments.Rest(0)));
}

template <bool IsWanted>
void ExpectRecord(Driver& driver, const Arguments& arguments) {
    const auto stored = [&] { return Stored(arguments.Word(0), arguments.Word(1)); };
    const Json expected = RecordJson(arguments.Rest(2));
    if (driver.WaitUntil([&] { return (stored() && *stored() == expected) == IsWanted; })) return;
    throw Failure(stored() ? "it is " + stored()->Dump() : "there is no such record or member");
}

const Command record("record", &PrintRecord);
const Command records("records", &PrintStoredRecords);
const Command syncedRecords("synced records", &PrintSyncedRecords);
const Command enciphered("enciphered", &PrintEnciphered);
const Command expectRecord("expect record", &ExpectRecord<true>);
const Command expectNotRecord("expect not record", &ExpectRecord<false>);

}  // namespace

}  // namespace corvane::drive
