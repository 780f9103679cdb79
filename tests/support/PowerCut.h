#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "engine/support/Files.h"

namespace corvane::test {

/// Stands between the files and the disk while it lives, and keeps what a power cut would leave
/// of them: a file's bytes once the file was flushed, a name once its folder was. A file that it
/// never saw written is taken as it stands, as the disk already held it.
class PowerCut : public engine::Disk {
public:
    PowerCut();
    ~PowerCut() override;
    PowerCut(const PowerCut&) = delete;
    PowerCut& operator=(const PowerCut&) = delete;

    /// What the disk would hold if the power were cut now: each file that it keeps under the
    /// folder, by its path within it.
    std::map<std::string, std::string> Left(const std::string& folder) const;
    /// Lays what a cut would leave of `folder` (as `Left` read it) into `copy`, anew.
    static void Restore(const std::map<std::string, std::string>& left, const std::string& copy);

    /// Called after each step that reaches the disk, from the thread that made it.
    std::function<void()> afterEach;
    int Flushes() const;

    int Open(const std::string& path, int flags) override;
    ssize_t Write(int file, std::string_view bytes) override;
    int Sync(int file) override;
    int Close(int file) override;
    int SyncFolder(const std::string& folder) override;
    int Rename(const std::string& from, const std::string& to) override;
    int Truncate(int file, off_t size) override;

private:
    struct Inode {
        std::string now;   ///< as the process sees it
        std::string kept;  ///< as the disk holds it
    };
    /// A name given in a folder, which the disk holds once the folder is flushed.
    struct Naming {
        std::string folder;
        std::string from;  ///< empty for a new file
        std::string to;
        int inode;
    };

    int InodeOf(const std::string& path, bool isMade);
    void Step();

    mutable std::recursive_mutex lock;
    std::vector<Inode> inodes;
    std::map<std::string, int> names;
    std::map<std::string, int> keptNames;
    std::map<int, int> openFiles;
    std::vector<Naming> namings;
    int flushes = 0;
};

}  // namespace corvane::test
