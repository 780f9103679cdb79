/*
 * Passes file operations on to the real disk and keeps two views beside it: what the process sees
 * now, and what would outlast a cut. Writes and truncations change only the current bytes, `Sync`
 * copies these to the kept ones, and `SyncFolder` makes the names given in a folder durable.
 * `Left` reads the kept view, which `Restore` can lay out as files. Indices into `inodes` tie
 * names, open files and pending namings together.
 */
#include "support/PowerCut.h"

#include <fcntl.h>

#include <filesystem>
#include <fstream>

namespace corvane::test {

namespace fs = std::filesystem;

namespace {

std::string FolderOf(const std::string& path) { return fs::path(path).parent_path().string(); }

}  // namespace

PowerCut::PowerCut() { engine::UseDisk(this); }

PowerCut::~PowerCut() { engine::UseDisk(nullptr); }

// Entries are not removed from `inodes`, so an index stays valid through renames. A new file
// starts empty with a pending naming, and is absent from `keptNames` until its folder is synced.
int PowerCut::InodeOf(const std::string& path, bool isMade) {
    if (const auto found = names.find(path); found != names.end()) return found->second;
    const int inode = static_cast<int>(inodes.size());
    if (isMade) {
        inodes.push_back({});
        namings.push_back({FolderOf(path), "", path, inode});
    } else {
        // There before: the disk holds it as it stands.
        const std::string bytes = engine::ReadFile(path).value_or("");
        inodes.push_back({bytes, bytes});
        keptNames[path] = inode;
    }
    names[path] = inode;
    return inode;
}

int PowerCut::Open(const std::string& path, int flags) {
    const std::lock_guard hold(lock);
    // Has to be asked before the open, which may create the file.
    const bool isThere = engine::IsThere(path);
    const int file = Disk::Open(path, flags);
    if (file < 0) return file;
    const int inode = InodeOf(path, !isThere);
    if (flags & O_TRUNC) inodes[inode].now.clear();
    openFiles[file] = inode;
    return file;
}

ssize_t PowerCut::Write(int file, std::string_view bytes) {
    const std::lock_guard hold(lock);
    const ssize_t written = Disk::Write(file, bytes);
    // After a short write, only the part that the disk took is recorded.
    if (written > 0) inodes[openFiles.at(file)].now.append(bytes.substr(0, written));
    return written;
}

int PowerCut::Sync(int file) {
    const std::lock_guard hold(lock);
    const int synced = Disk::Sync(file);
    Inode& inode = inodes[openFiles.at(file)];
    // Only the bytes become durable here: a new file whose folder was not synced is still missing
    // from `Left`.
    inode.kept = inode.now;
    ++flushes;
    Step();
    return synced;
}

int PowerCut::Close(int file) {
    const std::lock_guard hold(lock);
    openFiles.erase(file);
    return Disk::Close(file);
}

int PowerCut::SyncFolder(const std::string& folder) {
    const std::lock_guard hold(lock);
    const int synced = Disk::SyncFolder(folder);
    std::erase_if(namings, [&](const Naming& naming) {
        // Folders are compared as text, so the caller must spell the folder as `parent_path` does,
        // without a trailing slash.
        if (naming.folder != folder) return false;
        // A file created as "a.tmp" and renamed to "a" leaves two namings: the first keeps
        // "a.tmp", the second drops it and keeps "a" with the same inode.
        if (!naming.from.empty()) keptNames.erase(naming.from);
        keptNames[naming.to] = naming.inode;
        return true;
    });
    ++flushes;
    Step();
    return synced;
}

int PowerCut::Rename(const std::string& from, const std::string& to) {
    const std::lock_guard hold(lock);
    // Looked up before the rename, since a file not met before is read from its old path.
    const int inode = InodeOf(from, false);
    const int renamed = Disk::Rename(from, to);
    if (renamed == 0) {
        names.erase(from);
        names[to] = inode;
        namings.push_back({FolderOf(to), from, to, inode});
    }
    Step();
    return renamed;
}

int PowerCut::Truncate(int file, off_t size) {
    const std::lock_guard hold(lock);
    const int cut = Disk::Truncate(file, size);
    if (cut == 0) inodes[openFiles.at(file)].now.resize(static_cast<std::size_t>(size));
    return cut;
}

// Runs with the lock held; as the mutex is recursive, the callback can call `Left` or `Flushes` on
// the same thread.
void PowerCut::Step() {
    if (afterEach) afterEach();
}

int PowerCut::Flushes() const {
    const std::lock_guard hold(lock);
    return flushes;
}

std::map<std::string, std::string> PowerCut::Left(const std::string& folder) const {
    const std::lock_guard hold(lock);
    std::map<std::string, std::string> left;
    const std::string within = folder + "/";
    for (const auto& [path, inode] : keptNames) {
        // A new file whose folder was synced but whose bytes were not appears here as empty. For
        // the folder "/d", the path "/d/a/b" is listed as "a/b".
        if (path.starts_with(within)) left[path.substr(within.size())] = inodes[inode].kept;
    }
    return left;
}

void PowerCut::Restore(const std::map<std::string, std::string>& left, const std::string& copy) {
    std::error_code error;
    fs::remove_all(copy, error);
    for (const auto& [path, bytes] : left) {
        // Straight to the disk, past any cut that stands in the way.
        std::string target = copy + "/";
        target += path;
        fs::create_directories(fs::path(target).parent_path(), error);
        std::ofstream(target, std::ios::binary) << bytes;
    }
}

}  // namespace corvane::test
