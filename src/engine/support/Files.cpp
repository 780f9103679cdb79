/*
 * Reads, writes and moves files so that a kill or a power cut does not cost the game its data.
 * `WriteFiles` writes a temporary file beside the target, flushes it, renames it over the target
 * and then flushes the folder; `Put` does the writing, through whichever `Disk` is in use. The
 * guarded functions build on this with a ".bak" copy, from which a damaged file is restored once
 * it has been set aside. The functions share the durability setting, the current `Disk` and an
 * optional queue for writes that must follow the records.
 */
#include "engine/support/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/support/FrameCosts.h"
#include "engine/support/Log.h"

namespace corvane::engine {

namespace {

namespace fs = std::filesystem;

// Asked anew by each write, so a change through `SetDurableWrites` takes effect from the next one
// on.
bool writesAreDurable = true;

Disk plainDisk;
Disk* disk = &plainDisk;

// Writes the bytes to a file opened with the given flags: `O_TRUNC` replaces what is there,
// `O_APPEND` adds to it. True only if the bytes were written, flushed where asked, and the file
// closed without an error.
bool Put(const std::string& path, std::string_view bytes, int flags, bool mustFlush) {
    // The outcome is not looked at here: without its folder, the file fails to open just below.
    MakeFolder(fs::path(path).parent_path());
    const int file = disk->Open(path, O_WRONLY | O_CREAT | O_CLOEXEC | flags);
    if (file < 0) return false;
    while (!bytes.empty()) {
        const ssize_t written = disk->Write(file, bytes);
        if (written < 0 && errno != EINTR) break;
        // A write may take fewer bytes than it was given, so the loop goes on with the rest. An
        // interrupted one gives -1, which counts as 0 bytes and is tried again.
        bytes.remove_prefix(std::max<ssize_t>(written, 0));
    }
    const bool isWhole = bytes.empty() && (!mustFlush || disk->Sync(file) == 0);
    // Close comes first in the test so that the file is closed even when the write or the flush
    // failed.
    return disk->Close(file) == 0 && isWhole;
}

// Where the path names no folder, the one that the process stands in.
std::string FolderOf(const std::string& path) {
    const std::string folder = fs::path(path).parent_path();
    return folder.empty() ? "." : folder;
}

// So that a power cut after the rename cannot leave the folder naming the old file.
bool SyncFolderOf(const std::string& path) {
    return !writesAreDurable || disk->SyncFolder(FolderOf(path)) == 0;
}

// Returns false so that a caller can log and fail in one expression. It reads `errno`, so it has
// to run before another system call can change it.
bool Failed(const std::string& path) {
    Log::Error("Files", "Cannot write " + path + ": " + std::strerror(errno));
    return false;
}

}  // namespace

std::optional<std::string> ReadFile(const std::string& path) {
    const CostScope cost("read a file");
    const int file = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0) return std::nullopt;
    struct stat about {};
    // Asked of the open file rather than the path, so what is checked is what is read. A folder
    // can be opened for reading too, and is turned away here.
    if (fstat(file, &about) != 0 || !S_ISREG(about.st_mode)) {
        close(file);
        return std::nullopt;
    }
    // Read into its size at once: a growing buffer would hold the bytes up to three times over.
    // Some files, as those in /proc, give no size beforehand: what comes past it is added on.
    std::string bytes(static_cast<std::size_t>(std::max<off_t>(about.st_size, 0)), '\0');
    std::size_t filled = 0;
    std::array<char, 4096> more{};
    while (true) {
        // `filled` does not exceed the size of `bytes`. Once they are equal, reads go to `more`,
        // so a file of the expected size needs one further read, which gives 0 and ends the loop.
        const bool isPast = filled == bytes.size();
        const ssize_t got = isPast ? read(file, more.data(), more.size())
                                   : read(file, bytes.data() + filled, bytes.size() - filled);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            close(file);
            return std::nullopt;
        }
        if (got == 0) break;
        if (isPast) bytes.append(more.data(), static_cast<std::size_t>(got));
        filled += static_cast<std::size_t>(got);
    }
    close(file);
    // A file that became shorter after its size was taken would otherwise end in zero bytes.
    bytes.resize(filled);
    return bytes;
}

bool WriteFile(const std::string& path, std::string_view bytes) {
    return WriteFiles({{path, std::string(bytes)}}).front();
}

std::vector<bool> WriteFiles(const std::vector<std::pair<std::string, std::string>>& files,
                             Flushing flushing) {
    const bool areFilesFlushed = writesAreDurable && flushing != Flushing::LeftToCaller;
    const bool areFoldersFlushed = writesAreDurable && flushing == Flushing::All;
    const CostScope cost("write files");
    std::vector<bool> written(files.size(), false);
    std::vector<std::string> folders;
    for (std::size_t i = 0; i < files.size(); ++i) {
        const std::string& path = files[i].first;
        // In the same folder as the target, so that the rename stays within one file system and
        // replaces the old file in one step.
        const std::string temporary = path + ".tmp";
        // Each file is written and renamed before the next is begun. One that fails leaves its old
        // content in place and does not stop the others.
        if (Put(temporary, files[i].second, O_TRUNC, areFilesFlushed) &&
            disk->Rename(temporary, path) == 0) {
            written[i] = true;
            const std::string folder = FolderOf(path);
            // Noted once for each folder, so that ten files in one folder cost a single folder
            // flush.
            if (std::ranges::count(folders, folder) == 0) folders.push_back(folder);
        } else {
            // Logged before the `unlink`, which could overwrite the `errno` that the message
            // reports.
            Failed(path);
            unlink(temporary.c_str());
        }
    }
    // A folder that cannot be flushed may lose its new names to a power cut: its files are not
    // written as far as anyone can rely on.
    for (const std::string& folder : folders) {
        if (!areFoldersFlushed || disk->SyncFolder(folder) == 0) continue;
        for (std::size_t i = 0; i < files.size(); ++i) {
            if (written[i] && FolderOf(files[i].first) == folder) {
                // `Failed` logs the path and gives the false that is stored here.
                written[i] = Failed(files[i].first);
            }
        }
    }
    return written;
}

bool FlushFile(const std::string& path) {
    if (!writesAreDurable) return true;
    // Opened without `O_CREAT`, so a file that is not there is a failure and is not made anew.
    const int file = disk->Open(path, O_RDWR | O_CLOEXEC);
    const bool isFlushed = file >= 0 && disk->Sync(file) == 0;
    if (file >= 0) disk->Close(file);
    return isFlushed || Failed(path);
}

bool CutFile(const std::string& path, off_t size) {
    const int file = disk->Open(path, O_RDWR | O_CLOEXEC);
    const bool isCut = file >= 0 && disk->Truncate(file, size) == 0 &&
                       (!writesAreDurable || disk->Sync(file) == 0);
    if (file >= 0) disk->Close(file);
    return isCut || Failed(path);
}

bool FlushFolder(const std::string& folder) {
    return !writesAreDurable || disk->SyncFolder(folder) == 0 || Failed(folder);
}

bool WriteInPlace(const std::string& path, std::string_view bytes) {
    // Asked before `Put`, which creates the file and would make the answer false each time.
    const bool isNew = !IsThere(path);
    if (Put(path, bytes, O_TRUNC, writesAreDurable) && (!isNew || SyncFolderOf(path))) return true;
    return Failed(path);
}

bool MoveIntoPlace(const std::string& from, const std::string& to) {
    const int file = disk->Open(from, O_RDWR | O_CLOEXEC);
    // Flushed before the rename: otherwise a power cut could leave the new name on a file whose
    // bytes had not reached the disk.
    const bool isFlushed = file >= 0 && (!writesAreDurable || disk->Sync(file) == 0);
    if (file >= 0) disk->Close(file);
    if (isFlushed && disk->Rename(from, to) == 0 && SyncFolderOf(to)) return true;
    return Failed(to);
}

void SetAsideFile(const std::string& path, const std::string& ward) {
    if (!IsThere(path)) return;
    const std::string name = fs::path(path).filename();
    std::string target;
    // The empty target lets the first round in; after that the loop goes on while the name is
    // taken. With "a.txt.1" and "a.txt.2" in the ward, it ends at "a.txt.3".
    for (int number = 1; target.empty() || IsThere(target); ++number) {
        target = ward + "/";
        target.append(name).append(".").append(std::to_string(number));
    }
    MakeFolder(ward);
    std::error_code error;
    fs::rename(path, target, error);
}

namespace {

// A file that is not there gives nothing, without a log entry or a move; one that is there but
// unreadable or refused by `isWhole` is logged and moved to "damaged" beside it.
std::optional<std::string> WholeOrSetAside(const std::string& path,
                                           bool (*isWhole)(const std::string& bytes)) {
    if (!IsThere(path)) return std::nullopt;
    auto bytes = ReadFile(path);
    if (bytes && isWhole(*bytes)) return bytes;
    Log::Error("Files", path + " is damaged; it is set aside");
    SetAsideFile(path, fs::path(path).parent_path() / "damaged");
    return std::nullopt;
}

}  // namespace

std::optional<std::string> ReadGuardedFile(const std::string& path,
                                           bool (*isWhole)(const std::string& bytes),
                                           bool isLossNoted) {
    if (isLossNoted) {
        const auto isFileWhole = [&](const std::string& file) {
            const auto bytes = ReadFile(file);
            return bytes && isWhole(*bytes);
        };
        // Tells a loss from a file that was never written: with neither the file nor its copy
        // there, no mark is left.
        const bool wasThere = IsThere(path) || IsThere(path + ".bak");
        if (wasThere && !isFileWhole(path) && !isFileWhole(path + ".bak")) {
            Log::Error("Files", path + " is damaged, and so is its copy");
            WriteFile(path + ".lost", "");
        }
    }
    // The copy is looked at only when the file is absent or has just been set aside, so a whole
    // file is returned without touching its copy.
    if (auto bytes = WholeOrSetAside(path, isWhole)) return bytes;
    const std::string backup = path + ".bak";
    auto bytes = WholeOrSetAside(backup, isWhole);
    if (bytes) {
        Log::Warning("Files", "Restored " + path + " from its copy");
        // Puts the file back under its own name while the copy stays where it is. The bytes are
        // returned even if this write fails.
        WriteFile(path, *bytes);
    }
    return bytes;
}

bool WasGuardedFileLost(const std::string& path) { return IsPlainFile(path + ".lost"); }

void ForgetGuardedFileLoss(const std::string& path) { RemovePath(path + ".lost"); }

bool WriteGuardedFile(const std::string& path, std::string_view bytes) {
    // The copy is left alone until the file itself is written, so after a failed write it still
    // holds the earlier content.
    if (!WriteFile(path, bytes)) return false;
    // A copy, not a rename: killed half-way, it is the copy that is torn, never the file.
    CopyOver(path, path + ".bak", fs::path(path).parent_path() / "damaged");
    return true;
}

bool CopyOver(const std::string& from, const std::string& to, const std::string& ward) {
    // Through a link, the copy would land on whatever file it leads to.
    std::error_code error;
    const fs::file_status standing = fs::symlink_status(to, error);
    // An absent path is not a regular file either, so `IsThere` is asked too, and nothing is moved
    // when the place is free.
    if (IsThere(to) && !fs::is_regular_file(standing)) SetAsideFile(to, ward);
    return fs::copy_file(from, to, fs::copy_options::overwrite_existing, error) && !error;
}

// Adds straight to the file, with no temporary one, so a failure part of the way can leave the
// first of the bytes at its end.
bool AppendToFile(const std::string& path, std::string_view bytes, bool isFlushed) {
    return Put(path, bytes, O_APPEND, isFlushed && writesAreDurable) || Failed(path);
}

bool IsPlainFile(const std::string& path) {
    std::error_code error;
    // Follows a link, so a link to a plain file counts as one, unlike in `CopyOver`.
    return fs::is_regular_file(path, error);
}

bool IsThere(const std::string& path) {
    struct stat about {};
    // `lstat` looks at a link itself, so one that leads nowhere still counts as there. `ENOENT`
    // and `ENOTDIR` mean that nothing can be at the path; another error, such as a refused
    // permission, leaves that open and counts as there.
    return lstat(path.c_str(), &about) == 0 || (errno != ENOENT && errno != ENOTDIR);
}

bool FolderExists(const std::string& path) {
    std::error_code error;
    return fs::is_directory(path, error);
}

bool RemovePath(const std::string& path) {
    std::error_code error;
    fs::remove_all(path, error);
    // Removing what is not there is no error, so this is true for an absent path as well.
    return !error;
}

bool MakeFolder(const std::string& path) {
    std::error_code error;
    fs::create_directories(path, error);
    return !error;
}

std::vector<std::string> ListFiles(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code error;
    // A folder that cannot be opened sets `error` and gives an empty list rather than an
    // exception.
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        if (entry.is_regular_file(error)) names.push_back(entry.path().filename());
    }
    std::ranges::sort(names);
    return names;
}

std::optional<std::string> SafeJoin(const std::string& folder, std::string_view relative) {
    // Normalizing folds the inner steps, so a look at the first part is enough: "a/../b" becomes
    // "b", while "a/../../b" becomes "../b" and is refused.
    const fs::path inner = fs::path(relative).lexically_normal();
    if (inner.empty() || inner.is_absolute() || *inner.begin() == ".." || inner == "." ||
        relative.find('\0') != relative.npos) {
        return std::nullopt;
    }
    return (folder / inner).string();
}

void SetDurableWrites(bool areDurable) { writesAreDurable = areDurable; }

namespace {

// Kept inside a function so that it is built on first use, even if that comes while other globals
// are still being set up.
std::function<void(std::function<void()>)>& BehindQueue() {
    static std::function<void(std::function<void()>)> queue;
    return queue;
}

std::function<void()>& BehindWait() {
    static std::function<void()> wait;
    return wait;
}

}  // namespace

void WriteBehindRecords(std::function<void()> write) {
    // The queue takes over the write and decides when it runs; without one, it has run by the time
    // this returns.
    if (BehindQueue()) return BehindQueue()(std::move(write));
    write();
}

void WaitForWritesBehind() {
    if (BehindWait()) BehindWait()();
}

// The two belong together: with a queue but no wait, `WaitForWritesBehind` would return while
// writes were still queued.
void SetWritesBehind(std::function<void(std::function<void()>)> queue, std::function<void()> wait) {
    BehindQueue() = std::move(queue);
    BehindWait() = std::move(wait);
}

// New files can be read and written by their owner alone; the mode has no effect on a file that
// already exists.
int Disk::Open(const std::string& path, int flags) { return open(path.c_str(), flags, 0600); }
ssize_t Disk::Write(int file, std::string_view bytes) {
    return write(file, bytes.data(), bytes.size());
}
// `fdatasync` flushes the bytes and what is needed to read them back, such as a new size, but can
// leave out the file's times.
int Disk::Sync(int file) { return fdatasync(file); }
int Disk::Close(int file) { return close(file); }
int Disk::SyncFolder(const std::string& folder) {
    // A folder is opened for reading, as it cannot be opened for writing; `O_DIRECTORY` makes
    // anything else fail.
    const int file = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (file < 0) return -1;
    const int synced = fsync(file);
    close(file);
    return synced;
}
int Disk::Rename(const std::string& from, const std::string& to) {
    return rename(from.c_str(), to.c_str());
}

int Disk::Truncate(int file, off_t size) { return ftruncate(file, size); }

// Only the pointer is kept, so the caller's `Disk` must outlive its use here.
void UseDisk(Disk* other) { disk = other ? other : &plainDisk; }
bool AreWritesDurable() { return writesAreDurable; }

}  // namespace corvane::engine
