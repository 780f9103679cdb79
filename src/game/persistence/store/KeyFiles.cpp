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

/// Null where a key is declared as two types.
std::unordered_map<std::string, const StoredType*>& Types() {
    static std::unordered_map<std::string, const StoredType*> types;
    return types;
}

std::string& OwnerKey() {
    static std::string key;
    return key;
}

/// Opens a file's stamp, `{"key": ..., "owner": ...}` on a line of its own. No text that the
/// store keeps begins with it, so a file written before files were stamped reads as before.
constexpr char kStampMark = '\x1e';

std::string WithStamp(const std::string& key, const std::string& owner, const std::string& text) {
    return kStampMark + Json::Object({{"key", key}, {"owner", owner}}).Dump() + '\n' + text;
}

std::string WithoutInnerLayer(const std::string& text) {
    return EncryptionUtility::Decrypt(text).value_or(text);
}

}  // namespace

void KeyFiles::RequireShape(const std::string& key, TextRule isWhole) { Shapes()[key] = isWhole; }

void KeyFiles::Declare(const std::string& key, const StoredType& type) {
    const auto [declared, isNew] = Types().try_emplace(key, &type);
    if (!isNew && declared->second && declared->second->id != type.id) declared->second = nullptr;
}

void KeyFiles::NameOwnerKey(const std::string& key) { OwnerKey() = key; }

KeyFiles::KeyFiles(const std::string& basePath) : files(basePath) { ReplayJournal(); }

std::optional<KeyFiles::Found> KeyFiles::Read(const std::string& key, Copy copy) const {
    auto raw = files.GetKeysRawData(key, copy);
    if (!raw) return std::nullopt;
    Found found{*raw, std::nullopt};
    if (!raw->wasEnciphered || !raw->text.starts_with(kStampMark)) return found;
    // A stamp that does not read names no key, so the file is no record's.
    const std::size_t end = raw->text.find('\n');
    const auto stamp = Json::TryParse(raw->text.substr(1, end == std::string::npos ? 0 : end - 1));
    found.stamp = Stamp{};
    if (!stamp || !stamp->IsObject() || end == std::string::npos) return found;
    found.stamp = Stamp{(*stamp)["key"].AsString(), (*stamp)["owner"].AsString()};
    found.text = raw->text.substr(end + 1);
    return found;
}

std::optional<std::string> KeyFiles::Stranger(const std::string& key, const Found& found) const {
    if (!found.stamp) return std::nullopt;  // written before files were stamped
    if (found.stamp->key != key) return "the file is another record's";
    // The journal names the owner whose saves it finishes.
    if (key == kJournalKey || found.stamp->owner == Owner()) return std::nullopt;
    return "the file is another player's";
}

bool KeyFiles::IsOthers(const std::string& key, const std::optional<Found>& found) {
    return !found || (found->stamp && found->stamp->key != key);
}

bool KeyFiles::CouldBeWhole(const std::string& key, const std::optional<Found>& found) const {
    if (!found || Stranger(key, *found)) return false;
    if (found->wasEnciphered) return true;
    return !IsBlank(found->text) && Json::TryParse(found->text).has_value();
}

bool KeyFiles::CanStandIn(const std::string& key, const std::optional<Found>& found) const {
    if (!CouldBeWhole(key, found)) return false;
    const auto type = Types().find(key);
    if (type == Types().end() || !type->second) return true;
    try {
        Decode(key, *found, *type->second);
        return true;
    } catch (const std::exception& error) {
        Log::Error(kTag, "The backup of " + key + " cannot stand in for it: " + error.what());
        return false;
    }
}

std::string KeyFiles::OwnerIn(const std::string& text) {
    const std::string plain = WithoutInnerLayer(text);
    return Json::TryParse(plain).value_or(Json()).IsString() ? Json::Parse(plain).AsString()
                                                             : plain;
}

std::string KeyFiles::FindOwner() const {
    std::unordered_map<std::string, int> named;
    std::pair<std::string, int> most;
    for (const std::string& key : Keys()) {
        const auto& found = prefetched[key] = Read(key);  // for the mending that follows
        if (!found || !found->stamp || found->stamp->key != key) continue;
        const int times = ++named[found->stamp->owner];
        if (times > most.second) most = {found->stamp->owner, times};
    }
    if (most.second > 0) return most.first;
    const auto own = OwnerKey().empty() ? std::nullopt : Read(OwnerKey());
    return own && own->wasEnciphered ? OwnerIn(own->text) : "";
}

const std::string& KeyFiles::Owner() const {
    if (!owner) owner = FindOwner();
    return *owner;
}

std::vector<std::string> KeyFiles::MendAll() {
    std::vector<std::string> lost;
    for (const std::string& key : Keys()) {
        const auto read = prefetched.extract(key);
        const auto main = read ? read.mapped() : Read(key);
        const auto backup = Read(key, Copy::Backup);
        const bool isMainWhole = CouldBeWhole(key, main);
        if (isMainWhole && CouldBeWhole(key, backup)) continue;
        if (isMainWhole) {
            // As a kill in the middle of a copy leaves it: the file stands whole.
            Log::Info(kTag, "The backup of " + key + " is made anew");
            files.BackUp(key);
        } else if (CanStandIn(key, backup)) {
            Log::Warning(kTag, "Restored " + key + " from its backup");
            if (main) files.SetAside(key, Copy::Main);
            Write(key, backup->text);
        } else if (IsOthers(key, main) && IsOthers(key, backup)) {
            // No file of the key's own was there; a record that the store lists is lost so.
            Log::Error(kTag, "The files of " + key + " are another record's; they are set aside");
            files.SetAside(key, Copy::Main);
            files.SetAside(key, Copy::Backup);
        } else {
            Log::Error(kTag, "Both copies of " + key + " are damaged; it starts afresh");
            lost.push_back(key);
        }
    }
    prefetched.clear();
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
    const auto found = Read(key);
    return found && EncryptionUtility::Decrypt(found->text).has_value();
}

std::optional<std::string> KeyFiles::TextOf(const std::string& key) const {
    if (const auto* text = held.Find(key)) return WithoutInnerLayer(*text);
    if (const auto* text = unwritten.Find(key)) return WithoutInnerLayer(*text);
    const auto found = Read(key);
    return found ? std::optional(WithoutInnerLayer(found->text)) : std::nullopt;
}

KeyFiles::Loaded KeyFiles::Load(const std::string& key, const StoredType& type) {
    // Newer than the file, and written by this store.
    for (const auto* texts : {&held, &unwritten}) {
        const auto* text = texts->Find(key);
        if (!text) continue;
        try {
            return {Decode(key, {{*text, true}, std::nullopt}, type)};
        } catch (const std::exception& error) {
            Log::Error(kTag, "Data read failed for " + key + "\nERROR: " + error.what());
            return {type.make()};
        }
    }
    const auto found = Read(key);
    // Only a kill in the middle of a repair leaves a backup on its own.
    if (!found) return files.HasFile(key, Copy::Backup) ? Recover(key, type) : Loaded{};
    try {
        return {Decode(key, *found, type)};
    } catch (const std::exception& error) {
        Log::Error(kTag, "Data read failed for " + key + "\nERROR: " + error.what());
    }
    return Recover(key, type);
}

std::shared_ptr<void> KeyFiles::Decode(const std::string& key, const Found& found,
                                       const StoredType& type) const {
    // A plain file is welcome if it parses; but anything at all would pass for a text.
    if (!found.wasEnciphered && (type.form == StoredType::Form::Text || IsBlank(found.text))) {
        throw ValueError("the file does not decipher");
    }
    if (const auto why = Stranger(key, found)) throw ValueError(*why);
    const std::string text = WithoutInnerLayer(found.text);
    const auto rule = Shapes().find(key);
    if (type.form == StoredType::Form::Text && rule != Shapes().end() && !rule->second(text)) {
        throw ValueError("not of the record's shape");
    }
    return IsBlank(text) ? nullptr : type.FromText(text);
}

KeyFiles::Loaded KeyFiles::Recover(const std::string& key, const StoredType& type) {
    // The file is moved only once its copy has answered for it.
    const auto backup = Read(key, Copy::Backup);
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
    if (isJournalOpen || IsNewOwner(key, text)) return WriteTogether({{key, text}});
    return WriteOne(key, text);
}

bool KeyFiles::WriteAtOnce(const std::string& key, const std::string& text) {
    if (auto* waiting = held.Find(key)) *waiting = text;
    const bool isTogether = isJournalOpen || IsNewOwner(key, text);
    return isTogether ? WriteTogether({{key, text}}) : WriteOne(key, text);
}

bool KeyFiles::IsNewOwner(const std::string& key, const std::string& text) const {
    return !OwnerKey().empty() && key == OwnerKey() && OwnerIn(text) != Owner();
}

void KeyFiles::TakeOwner(OrderedMap<std::string, std::string>& all) {
    const std::string* text = all.Find(OwnerKey());
    if (!text || !IsNewOwner(OwnerKey(), *text)) return;
    // Every file is rewritten as the new owner's with it, as one: else they would read as another
    // player's at the next launch.
    owner = OwnerIn(*text);
    for (const std::string& key : files.Keys()) {
        if (all.contains(key) || key == kJournalKey) continue;
        if (const auto found = Read(key); found && found->wasEnciphered) all[key] = found->text;
    }
}

void KeyFiles::Refused(const std::string& key, const std::string& text) {
    unwritten[key] = text;
    // Out of the writer's way: it may be in the middle of anything.
    if (!std::exchange(isRefused, true)) DelayedFire(CannotSaveSignal{}, 0);
}

bool KeyFiles::WriteOne(const std::string& key, const std::string& text) {
    if (!files.WriteData(key, WithStamp(key, Owner(), text))) {
        Refused(key, text);
        return false;
    }
    files.BackUp(key);
    present.insert(key);
    prefetched.erase(key);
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
    prefetched.clear();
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
    TakeOwner(all);
    if (all.size() == 1 && !isJournalOpen) {
        const bool isWritten = WriteOne(all.begin()->first, all.begin()->second);
        if (isWritten && onWritten) onWritten();
        return isWritten;
    }

    Json journal = Json::Object();
    for (const auto& [key, text] : all) journal[key] = text;
    if (!files.WriteData(kJournalKey, WithStamp(kJournalKey, Owner(), journal.Dump()))) {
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
    const auto found = Read(kJournalKey);
    if (!found) return;
    const bool isOwn = found->wasEnciphered && !Stranger(kJournalKey, *found);
    const auto journal = isOwn ? Json::TryParse(found->text) : std::nullopt;
    if (!journal || !journal->IsObject()) {
        Log::Error(kTag, "The journal of unfinished saves is damaged; they are lost");
        files.SetAside(kJournalKey, Copy::Main);
        return;
    }
    Log::Warning(kTag,
                 Format("Finishing {0} saves that were cut short", journal->Members().size()));
    isJournalOpen = true;
    // Its saves are written as the owner's that wrote them.
    if (found->stamp) owner = found->stamp->owner;
    bool isWhole = true;
    for (const auto& [key, text] : journal->Members()) {
        if (text.IsString()) isWhole = WriteOne(key, text.AsString()) && isWhole;
    }
    if (isWhole) isJournalOpen = !files.RemoveData(kJournalKey);
}

}  // namespace corvane::persistence
