/*
 * Turns each key into a path under one folder and keeps an enciphered main file there, with a
 * backup beside it under another extension. Reads hand back the deciphered text, or the bytes as
 * found together with a flag that deciphering failed, so the caller decides what counts as damage.
 * The byte-level calls skip the cipher but share the same paths. Every keyed call goes through
 * `PathOf`, and a key that it turns down reads as missing or fails to write.
 */
#include "game/persistence/store/LocalFileDataStore.h"

#include <algorithm>
#include <filesystem>

#include "engine/support/Files.h"
#include "game/persistence/store/EncryptionUtility.h"

namespace corvane::persistence {

using namespace engine;
namespace fs = std::filesystem;

bool LocalFileDataStore::HasData(const std::string& key) const {
    const auto path = PathOf(key);
    std::error_code error;
    // An empty file counts as no data, while a folder in the file's place counts as some. If the
    // size can't be read, `file_size` gives its largest value, so the answer is still true.
    return path && IsThere(*path) && (!IsPlainFile(*path) || fs::file_size(*path, error) > 0);
}

bool LocalFileDataStore::HasFile(const std::string& key, Copy copy) const {
    const auto path = PathOf(key, copy);
    return path && IsThere(*path);
}

std::optional<LocalFileDataStore::RawData> LocalFileDataStore::GetKeysRawData(
    const std::string& key, Copy copy) const {
    const auto path = PathOf(key, copy);
    if (!path || !IsThere(*path)) return std::nullopt;
    // A file that cannot be opened, or a folder in its place, is damaged, not missing.
    const std::string bytes = ReadFile(*path).value_or("");
    const auto text = EncryptionUtility::Decrypt(bytes);
    return RawData{text.value_or(bytes), text.has_value()};
}

bool LocalFileDataStore::WriteData(const std::string& key, const std::string& value) const {
    const auto path = PathOf(key);
    return path && WriteFile(*path, EncryptionUtility::Encrypt(value));
}

std::vector<bool> LocalFileDataStore::WriteAll(
    const std::vector<std::pair<std::string, std::string>>& values, Flushing flushing) const {
    std::vector<std::pair<std::string, std::string>> enciphered;
    // Remembers where each accepted pair stood in `values`: if the second of three keys has no
    // path, `at` is {0, 2}, and `done[1]` lands in `written[2]` while `written[1]` stays false.
    std::vector<std::size_t> at;
    for (std::size_t i = 0; i < values.size(); ++i) {
        const auto path = PathOf(values[i].first);
        if (!path) continue;
        enciphered.emplace_back(*path, EncryptionUtility::Encrypt(values[i].second));
        at.push_back(i);
    }
    std::vector<bool> written(values.size(), false);
    const std::vector<bool> done = WriteFiles(enciphered, flushing);
    for (std::size_t i = 0; i < at.size(); ++i) written[at[i]] = done[i];
    return written;
}

bool LocalFileDataStore::FlushFiles(const std::vector<std::string>& keys) const {
    std::vector<std::string> folders;
    bool isFlushed = true;
    for (const std::string& key : keys) {
        const auto path = PathOf(key);
        if (!path) continue;
        // One that is gone since (set aside, wiped) has nothing left to flush.
        if (IsThere(*path)) isFlushed = FlushFile(*path) && isFlushed;
        // The folder is noted even if the file is gone, and is flushed once however many keys
        // share it.
        const std::string of = fs::path(*path).parent_path();
        if (std::ranges::count(folders, of) == 0) folders.push_back(of);
    }
    for (const std::string& of : folders) isFlushed = FlushFolder(of) && isFlushed;
    return isFlushed;
}

std::optional<std::string> LocalFileDataStore::ReadBytes(const std::string& key) const {
    const auto path = PathOf(key);
    return path ? ReadFile(*path) : std::nullopt;
}

bool LocalFileDataStore::WriteBytes(const std::string& key, const std::string& bytes) const {
    const auto path = PathOf(key);
    return path && WriteFile(*path, bytes);
}

bool LocalFileDataStore::Append(const std::string& key, const std::string& bytes) const {
    const auto path = PathOf(key);
    return path && AppendToFile(*path, bytes, true);
}

bool LocalFileDataStore::CutTo(const std::string& key, std::size_t size) const {
    const auto path = PathOf(key);
    return path && CutFile(*path, static_cast<off_t>(size));
}

void LocalFileDataStore::BackUp(const std::string& key) const {
    const auto path = PathOf(key);
    if (!path) return;
    CopyOver(*path, *PathOf(key, Copy::Backup), folder + ".damaged");
}

bool LocalFileDataStore::RemoveData(const std::string& key) const {
    const auto path = PathOf(key);
    return path && RemovePath(*path);
}

std::vector<std::string> LocalFileDataStore::Keys() const {
    std::vector<std::string> keys;
    std::error_code error;
    // A folder that can't be opened gives an empty list; an error midway ends the walk with the
    // keys found so far.
    for (auto entry = fs::recursive_directory_iterator(folder, error);
         !error && entry != fs::recursive_directory_iterator(); entry.increment(error)) {
        const fs::path& path = entry->path();
        if (path.extension() != ".bin" && path.extension() != ".bak") continue;
        // Whatever stands in a key's place is its file, damaged if it is not a file.
        entry.disable_recursion_pending();
        // Only the last extension goes, so `a/b.bin` and `a/b.bak` both become `a/b`.
        keys.push_back(fs::path(path).replace_extension().lexically_relative(folder).string());
    }
    // `unique` drops only neighbouring duplicates, so the sort must come first.
    std::ranges::sort(keys);
    keys.erase(std::ranges::unique(keys).begin(), keys.end());
    return keys;
}

void LocalFileDataStore::SetAside(const std::string& key, Copy copy) const {
    if (const auto path = PathOf(key, copy)) SetAsideFile(*path, folder + ".damaged");
}

void LocalFileDataStore::ClearLocalData() const {
    const std::string wiped = folder + ".wiped";
    // A leftover from an earlier wipe would make the rename fail, as a folder can't replace one
    // that isn't empty.
    RemovePath(wiped);
    std::error_code error;
    // Renaming takes all the records away in one step, before the slower deletion; if it fails,
    // the folder is deleted where it stands.
    fs::rename(folder, wiped, error);
    RemovePath(error ? folder : wiped);
}

std::optional<std::string> LocalFileDataStore::PathOf(const std::string& key, Copy copy) const {
    return SafeJoin(folder, key + (copy == Copy::Main ? ".bin" : ".bak"));
}

}  // namespace corvane::persistence
