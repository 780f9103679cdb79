#include "game/persistence/store/KeyFiles.h"

#include <unordered_map>
#include <utility>

#include "engine/reflect/ValueError.h"
#include "engine/signals/SignalManager.h"
#include "engine/support/Format.h"
#include "engine/support/Json.h"
#include "engine/support/Log.h"
#include "engine/support/Strings.h"
#include "game/persistence/store/EncryptionUtility.h"

namespace corvane::persistence {

using namespace engine;
using Copy = LocalFileDataStore::Copy;

namespace {

constexpr const char* kTag = "DataStore";
/// Lies among the records' files, so that a wipe takes it with them.
constexpr const char* kJournalKey = "__journal";

std::unordered_map<std::string, KeyFiles::TextRule>& Shapes() {
    static std::unordered_map<std::string, KeyFiles::TextRule> shapes;
    return shapes;
}

std::string WithoutInnerLayer(const std::string& text) {
    return EncryptionUtility::Decrypt(text).value_or(text);
}

}  // namespace

void KeyFiles::RequireShape(const std::string& key, TextRule isWhole) { Shapes()[key] = isWhole; }

KeyFiles::KeyFiles(const std::string& basePath) : files(basePath) { ReplayJournal(); }

bool KeyFiles::CouldBeWhole(const std::optional<LocalFileDataStore::RawData>& raw) {
    if (!raw) return false;
    if (raw->wasEnciphered) return true;
    return !IsBlank(raw->text) && Json::TryParse(raw->text).has_value();
}

std::vector<std::string> KeyFiles::MendAll() {
    std::vector<std::string> lost;
    for (const std::string& key : Keys()) {
        const auto main = files.GetKeysRawData(key);
        const auto backup = files.GetKeysRawData(key, Copy::Backup);
        const bool isMainWhole = CouldBeWhole(main);
        if (isMainWhole && CouldBeWhole(backup)) continue;
        if (isMainWhole) {
            // As a kill in the middle of a copy leaves it: the file stands whole.
            Log::Info(kTag, "The backup of " + key + " is made anew");
            files.BackUp(key);
        } else if (CouldBeWhole(backup)) {
            Log::Warning(kTag, "Restored " + key + " from its backup");
            if (main) files.SetAside(key, Copy::Main);
            Write(key, backup->text);
        } else {
            Log::Error(kTag, "Both copies of " + key + " are damaged; it starts afresh");
            lost.push_back(key);
        }
    }
    if (!lost.empty() && noteLoss) noteLoss(lost);
    for (const std::string& key : lost) {
        files.SetAside(key, Copy::Main);
        files.SetAside(key, Copy::Backup);
        present.insert(key);  // lost, which is not the same as never saved
    }
    return lost;
}

std::vector<std::string> KeyFiles::Keys() const {
    std::vector<std::string> keys = files.Keys();
    // The store's own lists are read as it opens, and mended then.
    std::erase_if(keys, [](const std::string& key) { return key.starts_with("__"); });
    return keys;
}

bool KeyFiles::Has(const std::string& key) const {
    if (held.contains(key) || unwritten.contains(key) || present.contains(key)) return true;
    // An emptied file, or a copy that a kill in the middle of a repair left alone, is a record
    // still: reading it mends it or tells of its loss.
    if (!files.HasFile(key) && !files.HasFile(key, Copy::Backup)) return false;
    present.insert(key);
    return true;
}

bool KeyFiles::HasInnerLayer(const std::string& key) const {
    const auto raw = files.GetKeysRawData(key);
    return raw && EncryptionUtility::Decrypt(raw->text).has_value();
}

std::optional<std::string> KeyFiles::TextOf(const std::string& key) const {
    if (const auto* text = held.Find(key)) return WithoutInnerLayer(*text);
    if (const auto* text = unwritten.Find(key)) return WithoutInnerLayer(*text);
    const auto raw = files.GetKeysRawData(key);
    return raw ? std::optional(WithoutInnerLayer(raw->text)) : std::nullopt;
}

KeyFiles::Loaded KeyFiles::Load(const std::string& key, const StoredType& type) {
    // Newer than the file, and written by this store.
    for (const auto* texts : {&held, &unwritten}) {
        const auto* text = texts->Find(key);
        if (!text) continue;
        try {
            return {Decode(key, {*text, true}, type)};
        } catch (const std::exception& error) {
            Log::Error(kTag, "Data read failed for " + key + "\nERROR: " + error.what());
            return {type.make()};
        }
    }
    const auto raw = files.GetKeysRawData(key);
    // Only a kill in the middle of a repair leaves a backup on its own.
    if (!raw) return files.GetKeysRawData(key, Copy::Backup) ? Recover(key, type) : Loaded{};
    try {
        return {Decode(key, *raw, type)};
    } catch (const std::exception& error) {
        Log::Error(kTag, "Data read failed for " + key + "\nERROR: " + error.what());
    }
    return Recover(key, type);
}

std::shared_ptr<void> KeyFiles::Decode(const std::string& key,
                                       const LocalFileDataStore::RawData& raw,
                                       const StoredType& type) {
    // A plain file is welcome if it parses; but anything at all would pass for a text.
    if (!raw.wasEnciphered && (type.form == StoredType::Form::Text || IsBlank(raw.text))) {
        throw ValueError("the file does not decipher");
    }
    const std::string text = WithoutInnerLayer(raw.text);
    const auto rule = Shapes().find(key);
    if (type.form == StoredType::Form::Text && rule != Shapes().end() && !rule->second(text)) {
        throw ValueError("not of the record's shape");
    }
    return IsBlank(text) ? nullptr : type.FromText(text);
}

KeyFiles::Loaded KeyFiles::Recover(const std::string& key, const StoredType& type) {
    // The file is moved only once its copy has answered for it.
    const auto backup = files.GetKeysRawData(key, Copy::Backup);
    try {
        if (!backup || !backup->wasEnciphered) throw ValueError("there is none that deciphers");
        const auto value = Decode(key, *backup, type);
        files.SetAside(key, Copy::Main);
        Write(key, backup->text);
        Log::Warning(kTag, "Restored " + key + " from its backup");
        return {value};
    } catch (const std::exception& error) {
        Log::Error(kTag, "No usable backup of " + key + ": " + error.what());
    }
    return SetAsideLost(key);
}

KeyFiles::Loaded KeyFiles::SetAsideLost(const std::string& key) {
    if (noteLoss) noteLoss({key});
    files.SetAside(key, Copy::Main);
    files.SetAside(key, Copy::Backup);
    present.erase(key);
    return {nullptr, true};
}

bool KeyFiles::Write(const std::string& key, const std::string& text) {
    if (depth > 0) {
        held[key] = text;
        return true;
    }
    // A journal on disk may hold an older text of the key, and would put it back.
    if (isJournalOpen) return WriteTogether({{key, text}});
    return WriteOne(key, text);
}

bool KeyFiles::WriteAtOnce(const std::string& key, const std::string& text) {
    if (auto* waiting = held.Find(key)) *waiting = text;
    return isJournalOpen ? WriteTogether({{key, text}}) : WriteOne(key, text);
}

void KeyFiles::Refused(const std::string& key, const std::string& text) {
    unwritten[key] = text;
    // Out of the writer's way: it may be in the middle of anything.
    if (!std::exchange(isRefused, true)) DelayedFire(CannotSaveSignal{}, 0);
}

bool KeyFiles::WriteOne(const std::string& key, const std::string& text) {
    if (!files.WriteData(key, text)) {
        Refused(key, text);
        return false;
    }
    files.BackUp(key);
    present.insert(key);
    unwritten.erase(key);
    isRefused = isRefused && !unwritten.empty();
    return true;
}

bool KeyFiles::Flush() { return unwritten.empty() || WriteTogether({}); }

void KeyFiles::Clear() {
    unwritten.clear();
    held.clear();
    for (auto& texts : heldBefore) texts.clear();
    present.clear();
    isJournalOpen = false;
    files.ClearLocalData();
}

void KeyFiles::Begin() {
    if (depth++ > 0) heldBefore.push_back(held);
}

bool KeyFiles::Commit(const std::function<void()>& onWritten) {
    if (depth == 0) return true;
    if (--depth > 0) {
        heldBefore.pop_back();
        return true;
    }
    auto texts = std::exchange(held, {});
    return texts.empty() || WriteTogether(std::move(texts), onWritten);
}

std::vector<std::string> KeyFiles::Abandon() {
    if (depth == 0) return {};
    std::vector<std::string> keys;
    if (--depth > 0) {
        auto before = std::move(heldBefore.back());
        heldBefore.pop_back();
        for (const auto& [key, text] : held) {
            const std::string* earlier = before.Find(key);
            if (!earlier || *earlier != text) keys.push_back(key);
        }
        held = std::move(before);
        return keys;
    }
    for (const auto& [key, text] : std::exchange(held, {})) {
        keys.push_back(key);
        present.erase(key);
    }
    return keys;
}

bool KeyFiles::WriteTogether(OrderedMap<std::string, std::string> texts,
                             const std::function<void()>& onWritten) {
    // Whatever waits in memory goes with them, older first: the journal replaces the last one.
    auto all = unwritten;
    for (auto& [key, text] : texts) all[key] = std::move(text);
    if (all.size() == 1 && !isJournalOpen) {
        const bool isWritten = WriteOne(all.begin()->first, all.begin()->second);
        if (isWritten && onWritten) onWritten();
        return isWritten;
    }

    Json journal = Json::Object();
    for (const auto& [key, text] : all) journal[key] = text;
    if (!files.WriteData(kJournalKey, journal.Dump())) {
        for (const auto& [key, text] : all) Refused(key, text);
        return false;
    }
    isJournalOpen = true;
    if (onWritten) onWritten();  // the journal finishes them after a kill
    bool isWhole = true;
    for (const auto& [key, text] : all) isWhole = WriteOne(key, text) && isWhole;
    if (isWhole) isJournalOpen = !files.RemoveData(kJournalKey);
    return isWhole;
}

void KeyFiles::ReplayJournal() {
    const auto raw = files.GetKeysRawData(kJournalKey);
    if (!raw) return;
    const auto journal = raw->wasEnciphered ? Json::TryParse(raw->text) : std::nullopt;
    if (!journal || !journal->IsObject()) {
        Log::Error(kTag, "The journal of unfinished saves is damaged; they are lost");
        files.SetAside(kJournalKey, Copy::Main);
        return;
    }
    Log::Warning(kTag,
                 Format("Finishing {0} saves that were cut short", journal->Members().size()));
    isJournalOpen = true;
    bool isWhole = true;
    for (const auto& [key, text] : journal->Members()) {
        if (text.IsString()) isWhole = WriteOne(key, text.AsString()) && isWhole;
    }
    if (isWhole) isJournalOpen = !files.RemoveData(kJournalKey);
}

}  // namespace corvane::persistence
