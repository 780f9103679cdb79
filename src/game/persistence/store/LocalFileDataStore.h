#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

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
    /// Without `isFolderFlushed`, their names may still be lost to a power cut until
    /// `FlushFoldersOf` them: each file holds its old text or its new one.
    std::vector<bool> WriteAll(const std::vector<std::pair<std::string, std::string>>& values,
                               bool isFolderFlushed = true) const;
    /// Whether the files of both keys lie in one folder.
    bool IsInFolderOf(const std::string& key, const std::string& other) const;
    /// Flushes the folders that name these keys' files. True if all of them are on the disk.
    bool FlushFoldersOf(const std::vector<std::string>& keys) const;
    /// Overwrites the file where it stands, flushed; an empty value leaves it empty.
    bool WriteInPlace(const std::string& key, const std::string& value) const;
    /// Empties the file where it stands, without waiting for the disk. True if it is empty.
    bool Empty(const std::string& key) const;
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
