// Preloaded into the driver by the kill sweeps: before each file rename that the game or its
// services make, the data folder is copied as a kill at that moment would leave it, so that one
// play of a script gives every folder that its kills would. $ZIVODUV_SNAPSHOT_DATA names the data
// folder, and $ZIVODUV_SNAPSHOTS the folder that gets a copy "N" before rename N (counted from 1
// across every process of the run, as they share the folder), and a line "N TARGET" in its file
// "renames". A step's entry is appended to the journal, not renamed into place: the journal's
// opening to be written counts as a rename too, since a kill just before it leaves the step
// unwritten.

#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

namespace {

bool CopyFile(const std::string& from, const std::string& to, mode_t mode) {
    const int in = open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return false;  // gone since it was listed, as a kill may find it
    const int out = open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode & 07777);
    char buffer[1 << 16];
    for (ssize_t got; out >= 0 && (got = read(in, buffer, sizeof buffer)) > 0;) {
        for (ssize_t put = 0; put < got;) {
            const ssize_t wrote = write(out, buffer + put, static_cast<size_t>(got - put));
            if (wrote <= 0) break;
            put += wrote;
        }
    }
    close(in);
    if (out >= 0) close(out);
    return out >= 0;
}

void CopyTree(const std::string& from, const std::string& to) {
    DIR* folder = opendir(from.c_str());
    if (!folder) return;
    mkdir(to.c_str(), 0755);
    while (const dirent* entry = readdir(folder)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        std::string source = from + "/";
        source += name;
        std::string target = to + "/";
        target += name;
        struct stat status {};
        if (lstat(source.c_str(), &status) != 0) continue;
        if (S_ISDIR(status.st_mode)) {
            CopyTree(source, target);
        } else if (S_ISREG(status.st_mode)) {
            CopyFile(source, target, status.st_mode);
        } else if (S_ISLNK(status.st_mode)) {
            char link[4096];
            const ssize_t length = readlink(source.c_str(), link, sizeof link - 1);
            if (length >= 0) {
                link[length] = '\0';
                symlink(link, target.c_str());
            }
        }
    }
    closedir(folder);
}

/// Set while a copy is made, whose own files are no journal of the game's.
thread_local bool isCopying = false;

/// A kill takes the whole process: while one thread copies the folder, no other renames a file
/// in it, nor opens the journal to write it. The game saves on a thread of its own.
std::recursive_mutex& Renaming() {
    static std::recursive_mutex renaming;
    return renaming;
}

/// Copies the data folder under the next number, if the sweep asked for copies.
void Snapshot(const char* target) {
    const char* data = getenv("ZIVODUV_SNAPSHOT_DATA");
    const char* snapshots = getenv("ZIVODUV_SNAPSHOTS");
    if (!data || !snapshots) return;
    const std::string counter = std::string(snapshots) + "/count";
    const int lock = open(counter.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (lock < 0) return;
    flock(lock, LOCK_EX);
    char text[32] = {};
    const ssize_t length = pread(lock, text, sizeof text - 1, 0);
    const long next = (length > 0 ? std::strtol(text, nullptr, 10) : 0) + 1;
    isCopying = true;
    CopyTree(data, std::string(snapshots) + "/" + std::to_string(next));
    isCopying = false;
    const std::string written = std::to_string(next) + "\n";
    if (ftruncate(lock, 0) == 0) pwrite(lock, written.data(), written.size(), 0);
    if (FILE* renames = fopen((std::string(snapshots) + "/renames").c_str(), "ae")) {
        fprintf(renames, "%ld %s\n", next, target);
        fclose(renames);
    }
    flock(lock, LOCK_UN);
    close(lock);
}

template <class Function>
Function Next(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

bool IsJournalWrite(const char* path, int flags) {
    return !isCopying && (flags & (O_TRUNC | O_APPEND)) != 0 &&
           std::strstr(path, "__journal") != nullptr;
}

mode_t ModeOf(int flags, va_list& rest) {
    return (flags & (O_CREAT | O_TMPFILE)) != 0 ? static_cast<mode_t>(va_arg(rest, int)) : 0;
}

}  // namespace

extern "C" {

int openat(int folder, const char* path, int flags, ...);

int open(const char* path, int flags, ...) {
    va_list rest;
    va_start(rest, flags);
    const mode_t mode = ModeOf(flags, rest);
    va_end(rest);
    return openat(AT_FDCWD, path, flags, mode);
}
// Where the two are one.
int open64(const char* path, int flags, ...) __attribute__((alias("open")));

int openat(int folder, const char* path, int flags, ...) {
    static const auto next = Next<int (*)(int, const char*, int, ...)>("openat");
    va_list rest;
    va_start(rest, flags);
    const mode_t mode = ModeOf(flags, rest);
    va_end(rest);
    if (!IsJournalWrite(path, flags)) return next(folder, path, flags, mode);
    const std::lock_guard hold(Renaming());
    Snapshot(path);
    return next(folder, path, flags, mode);
}

int rename(const char* from, const char* to) {
    static const auto next = Next<int (*)(const char*, const char*)>("rename");
    const std::lock_guard hold(Renaming());
    Snapshot(to);
    return next(from, to);
}

int renameat(int fromFolder, const char* from, int toFolder, const char* to) {
    static const auto next = Next<int (*)(int, const char*, int, const char*)>("renameat");
    const std::lock_guard hold(Renaming());
    Snapshot(to);
    return next(fromFolder, from, toFolder, to);
}

int renameat2(int fromFolder, const char* from, int toFolder, const char* to, unsigned flags) {
    static const auto next =
        Next<int (*)(int, const char*, int, const char*, unsigned)>("renameat2");
    const std::lock_guard hold(Renaming());
    Snapshot(to);
    return next(fromFolder, from, toFolder, to, flags);
}
}
