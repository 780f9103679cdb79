#include "game/persistence/store/KeyFiles.h"

#include <utility>

#include "engine/reflect/ValueError.h"
#include "engine/signals/SignalManager.h"
#include "engine/support/Log.h"
#include "engine/support/Strings.h"
#include "game/persistence/store/EncryptionUtility.h"

namespace corvane::persistence {

using namespace engine;
using Copy = LocalFileDataStore::Copy;

namespace {

constexpr const char* kTag = "DataStore";

std::string WithoutInnerLayer(const std::string& text) {
    return EncryptionUtility::Decrypt(text).value_or(text);
}

}  // namespace

bool KeyFiles::Has(const std::string& key) const {
    if (unwritten.contains(key) || present.contains(key)) return true;
    if (!files.HasData(key)) return false;
    present.insert(key);
    return true;
}

std::optional<std::string> KeyFiles::TextOf(const std::string& key) const {
    if (const auto* text = unwritten.Find(key)) return WithoutInnerLayer(*text);
    const auto raw = files.GetKeysRawData(key);
    return raw ? std::optional(WithoutInnerLayer(raw->text)) : std::nullopt;
}

KeyFiles::Loaded KeyFiles::Load(const std::string& key, const StoredType& type) {
    const auto raw = files.GetKeysRawData(key);
    // Only a kill in the middle of a repair leaves a backup on its own.
    if (!raw) return files.GetKeysRawData(key, Copy::Backup) ? Recover(key, type) : Loaded{};
    try {
        return {Decode(*raw, type)};
    } catch (const std::exception& error) {
        Log::Error(kTag, "Data read failed for " + key + "\nERROR: " + error.what());
    }
    files.SetAside(key, Copy::Main);
    present.erase(key);
    return Recover(key, type);
}

std::shared_ptr<void> KeyFiles::Decode(const LocalFileDataStore::RawData& raw,
                                       const StoredType& type) {
    // A plain file is welcome if it parses; but anything at all would pass for a text.
    if (!raw.wasEnciphered && (type.form == StoredType::Form::Text || IsBlank(raw.text))) {
        throw ValueError("the file does not decipher");
    }
    const std::string text = WithoutInnerLayer(raw.text);
    return IsBlank(text) ? nullptr : type.FromText(text);
}

KeyFiles::Loaded KeyFiles::Recover(const std::string& key, const StoredType& type) {
    const auto backup = files.GetKeysRawData(key, Copy::Backup);
    try {
        if (!backup || !backup->wasEnciphered) throw ValueError("there is none that deciphers");
        const auto value = Decode(*backup, type);
        Write(key, backup->text);
        Log::Warning(kTag, "Restored " + key + " from its backup");
        return {value};
    } catch (const std::exception& error) {
        Log::Error(kTag, "No usable backup of " + key + ": " + error.what());
    }
    files.SetAside(key, Copy::Backup);
    return {nullptr, true};
}

bool KeyFiles::Write(const std::string& key, const std::string& text) {
    if (!files.WriteData(key, text)) {
        unwritten[key] = text;
        // Out of the writer's way: it may be in the middle of anything.
        if (!std::exchange(isRefused, true)) DelayedFire(CannotSaveSignal{}, 0);
        return false;
    }
    files.BackUp(key);
    present.insert(key);
    unwritten.erase(key);
    isRefused = isRefused && !unwritten.empty();
    return true;
}

bool KeyFiles::Flush() {
    const auto waiting = unwritten;
    for (const auto& [key, text] : waiting) Write(key, text);
    return unwritten.empty();
}

void KeyFiles::Clear() {
    unwritten.clear();
    present.clear();
    files.ClearLocalData();
}

}  // namespace corvane::persistence
