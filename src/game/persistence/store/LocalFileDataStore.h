#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/support/Files.h"

namespace corvane::persistence {

/// A folder of enciphered files, one per key. A key that would lead out of it touches nothing.
class LocalFileDataStore {
public:
    enum class Copy { Main, Backup };

    /// What a file holds.
    struct RawData {
        std::string text;
        bool wasEnciphered = false;  ///< if not, `text` is the file as it stands
    };

    explicit LocalFileDataStore(const std::string& basePath) : folder(basePath + "/infos") {}

    const std::string& Folder() const { return folder; }
    /// A file that holds something.
    bool HasData(const std::string& key) const;
    /// A file, even an empty one: the game never writes one so, so that is damage.
    bool HasFile(const std::string& key, Copy copy = Copy::Main) const;
    /// Empty if there is no file.
    std::optional<RawData> GetKeysRawData(const std::string& key, Copy copy = Copy::Main) const;
    /// Replaces the whole file, or leaves it as it was.
    bool WriteData(const std::string& key, const std::string& value) const;
    /// `WriteData` for several keys, which share the flushes of their folder.
    std::vector<bool> WriteAll(const std::vector<std::pair<std::string, std::string>>& values,
                               engine::Flushing flushing = engine::Flushing::All) const;
    /// Flushes these keys' files where they stand, and then their folders once. True if all of
    /// them are on the disk.
    bool FlushFiles(const std::vector<std::string>& keys) const;
    /// The file's bytes as they stand, not deciphered.
    std::optional<std::string> ReadBytes(const std::string& key) const;
    /// Replaces the whole file with these bytes, as they are, flushed with its folder.
    bool WriteBytes(const std::string& key, const std::string& bytes) const;
    /// Adds the bytes, as they are, at the end of the file, and returns once they are on the disk.
    bool Append(const std::string& key, const std::string& bytes) const;
    /// Cuts the file back to its first `size` bytes.
    bool CutTo(const std::string& key, std::size_t size) const;
    void BackUp(const std::string& key) const;
    /// True if the file is gone.
    bool RemoveData(const std::string& key) const;
    /// The key of every file and copy in the folder, sorted.
    std::vector<std::string> Keys() const;
    /// Moves a damaged file to where someone can still look at it.
    void SetAside(const std::string& key, Copy copy) const;
    /// All of the folder goes, or none of it.
    void ClearLocalData() const;

private:
    std::optional<std::string> PathOf(const std::string& key, Copy copy = Copy::Main) const;

    std::string folder;
};

}  // namespace corvane::persistence
