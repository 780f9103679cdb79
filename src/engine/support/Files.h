#pragma once

#include <sys/types.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace corvane::engine {

std::optional<std::string> ReadFile(const std::string& path);
/// Replaces the whole file or leaves it as it was (temporary file, flush, rename, and the folder
/// flushed after it), making its folder if need be. False, and logged, if it could not.
bool WriteFile(const std::string& path, std::string_view bytes);
/// How `WriteFiles` waits for the disk.
enum class Flushing {
    All,          ///< each file written beside is flushed, and its folder once they are renamed
    FilesOnly,    ///< the folders are left to `FlushFolder`
    LeftToCaller  ///< neither: `FlushFile` and `FlushFolder` later, as one that keeps a journal
};
/// `WriteFile` for several files at once, which share the flushes of their folders: each is
/// written beside (and flushed), then all are renamed into place, and then each folder is flushed
/// once. Whether each was written, in their order.
std::vector<bool> WriteFiles(const std::vector<std::pair<std::string, std::string>>& files,
                             Flushing flushing = Flushing::All);
/// Flushes a file's bytes to the disk where it stands. True when they are there, or when writes
/// are not durable.
bool FlushFile(const std::string& path);
/// Cuts a file back to its first `size` bytes, flushed.
bool CutFile(const std::string& path, off_t size);
/// Flushes a folder's names to the disk, for files written by `WriteFiles` without it. True when
/// they are there, or when writes are not durable.
bool FlushFolder(const std::string& folder);
/// Overwrites the file where it stands and flushes it: for a file whose name the folder keeps
/// (a new one's folder is flushed too), read only by one that can tell a torn one.
bool WriteInPlace(const std::string& path, std::string_view bytes);
/// Flushes a whole file, renames it over `to`, and flushes the folder.
bool MoveIntoPlace(const std::string& from, const std::string& to);
/// Adds the bytes at the end of the file; with `isFlushed`, returns once they are on the disk.
bool AppendToFile(const std::string& path, std::string_view bytes, bool isFlushed = false);

/// Moves a damaged file to `<ward>/<its name>.<n>`, the first number that is free, where someone
/// can still look at it.
void SetAsideFile(const std::string& path, const std::string& ward);

/// A file that the game cannot lose, written with `WriteGuardedFile`: it has a copy,
/// `<path>.bak`. A damaged one (there in any form but unreadable, or refused by `isWhole`) is
/// logged and set aside in
/// `<its folder>/damaged/`, and its copy takes its place. Empty if neither is there and whole.
/// With `isLossNoted`, a file lost with its copy leaves a mark, `<path>.lost`, before either is
/// moved, so that a kill while they are set aside cannot pass it off as never written.
std::optional<std::string> ReadGuardedFile(const std::string& path,
                                           bool (*isWhole)(const std::string& bytes),
                                           bool isLossNoted = false);
/// Whether the mark of such a loss is there, until `ForgetGuardedFileLoss`.
bool WasGuardedFileLost(const std::string& path);
void ForgetGuardedFileLoss(const std::string& path);
/// `WriteFile`, and then the copy.
bool WriteGuardedFile(const std::string& path, std::string_view bytes);
/// Whether a plain file is at the path, as a cache or an export looks for one. Ask of a file that
/// the game or the services keep with `IsThere`: a folder or a link in its place is damage, not
/// absence.
bool IsPlainFile(const std::string& path);
/// Copies a file over another; whatever stands in its place but a plain file (a folder, a link,
/// even to a file) is set aside in `ward` first.
bool CopyOver(const std::string& from, const std::string& to, const std::string& ward);
/// Whether anything at all is at the path: a file, a folder, a link, or an entry that cannot even
/// be looked at. Only what is truly not there is absent; a file that the game keeps and that is
/// there in any other form is damaged, and `ReadFile` refuses it.
bool IsThere(const std::string& path);
bool FolderExists(const std::string& path);
/// Removes a file, or a folder with all in it. True if it is gone.
bool RemovePath(const std::string& path);
bool MakeFolder(const std::string& path);
/// The names of the files directly in a folder, sorted.
std::vector<std::string> ListFiles(const std::string& folder);

/// `folder/relative`; empty if that would lead out of the folder.
std::optional<std::string> SafeJoin(const std::string& folder, std::string_view relative);

/// Off, writes do not wait for the disk, nor does the services' database: they survive the end of
/// the process, not a power cut.
void SetDurableWrites(bool areDurable);
bool AreWritesDurable();

/// A write of a file beside the game's records (its preferences, the store's own list, analytics'
/// lines) runs behind every record saved before it: on the thread that writes the records, once
/// they are on the disk, so that a kill never finds it ahead of a step that came first. With no
/// such writer set, it runs at once.
void WriteBehindRecords(std::function<void()> write);
/// Returns once every write handed to `WriteBehindRecords` so far is done: before such a file is
/// read back.
void WaitForWritesBehind();
/// How the records' store takes those writes; empty ones go back to writing at once.
void SetWritesBehind(std::function<void(std::function<void()>)> queue, std::function<void()> wait);

/// What writing a file asks of the disk, one call each, so that a test can stand between the game
/// and the disk and see what a power cut would leave. The plain one passes each to the system.
class Disk {
public:
    virtual ~Disk() = default;
    virtual int Open(const std::string& path, int flags);
    virtual ssize_t Write(int file, std::string_view bytes);
    /// The file's bytes reach the disk.
    virtual int Sync(int file);
    virtual int Close(int file);
    /// The names in the folder reach the disk.
    virtual int SyncFolder(const std::string& folder);
    virtual int Rename(const std::string& from, const std::string& to);
    virtual int Truncate(int file, off_t size);
};
/// The files go through this one from now on; null for the plain one.
void UseDisk(Disk* disk);

}  // namespace corvane::engine
