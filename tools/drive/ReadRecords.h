#pragma once

#include <string>
#include <vector>

#include "engine/support/Json.h"

namespace corvane::persistence {
class LocalDataStore;
}

namespace corvane::drive {

/// A stored text as JSON: flags and texts are not stored as JSON.
engine::Json RecordJson(const std::string& text);

/// Each of the records named that the store holds, as "KEY JSON" a line: what a sweep compares.
void PrintRecords(const persistence::LocalDataStore& store, const std::vector<std::string>& keys);

/// `PrintRecords` for the data folder as the game's next launch would load it (its journal played,
/// a damaged file mended from its copy, a file of another record or player set aside), without
/// launching the game: the store is opened on a copy of the folder's records, so the folder itself
/// is left as it was. Returns the exit code.
int ReadRecordsOf(const std::string& folder, const std::vector<std::string>& keys);

}  // namespace corvane::drive
