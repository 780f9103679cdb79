/*
 * Holds the preferences as one JSON object in memory, loaded on first use and again when the data
 * folder has changed. Reads look into that object; a change edits it and then passes the whole of
 * it on to be written.
 */
#include "engine/support/Preferences.h"

#include "engine/support/Files.h"
#include "engine/support/Json.h"
#include "engine/support/Paths.h"

namespace corvane::engine {

namespace {

std::string File() { return Paths::Data() + "/preferences.json"; }

bool IsWhole(const std::string& bytes) {
    const auto values = Json::TryParse(bytes);
    return values && values->IsObject();
}

bool wereThere = false;

Json& Values() {
    static std::string loadedFrom;
    static Json values;
    if (loadedFrom != Paths::Data()) {
        loadedFrom = Paths::Data();
        wereThere = IsThere(File()) || IsThere(File() + ".bak");
        const auto bytes = ReadGuardedFile(File(), &IsWhole, true);
        values = bytes ? Json::Parse(*bytes) : Json::Object();
    }
    return values;
}

// `as_const` picks the look-up that answers null for a missing key; the other would add the key
// merely by reading it.
const Json& Get(std::string_view key) { return std::as_const(Values())[key]; }
// Behind the records saved before it: a flag never reaches the disk ahead of the step it follows.
void Save() {
    WriteBehindRecords(
        [file = File(), bytes = Values().Dump(2)] { WriteGuardedFile(file, bytes); });
}

void Set(std::string_view key, Json value) {
    // Setting a value that is already there costs no write.
    if (Get(key) == value) return;
    Values()[key] = std::move(value);
    Save();
}

}  // namespace

bool Preferences::HasKey(std::string_view key) { return Values().Contains(key); }
int Preferences::GetInt(std::string_view key, int fallback) { return Get(key).AsInt(fallback); }

std::string Preferences::GetString(std::string_view key, std::string_view fallback) {
    return Get(key).AsString(fallback);
}

void Preferences::SetInt(std::string_view key, int value) { Set(key, value); }
void Preferences::SetString(std::string_view key, std::string_view value) { Set(key, value); }

void Preferences::DeleteKey(std::string_view key) {
    if (Values().Remove(key)) Save();
}

bool Preferences::WasLost() {
    Values();
    return WasGuardedFileLost(File());
}

bool Preferences::WereThere() {
    // `wereThere` is set only by the load, so the load must come first.
    Values();
    return wereThere;
}

void Preferences::ForgetLoss() { ForgetGuardedFileLoss(File()); }

void Preferences::DeleteAll() {
    Values() = Json::Object();
    Save();
}

}  // namespace corvane::engine
