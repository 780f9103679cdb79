// Preloaded into the driver by the kill sweeps: before each file rename that the game or its
// services make, the data folder is copied as a kill at that moment would leave it, so that one
// play of a script gives every folder that its kills would. $ZIVODUV_SNAPSHOT_DATA names the data
// folder, and $ZIVODUV_SNAPSHOTS the folder that gets a copy "N" before rename N (counted from 1
// across every process of the run, as they share the folder), and a line "N TARGET" in its file
// "renames".

#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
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
        const std::string source = from + "/" + name, target = to + "/" + name;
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
    CopyTree(data, std::string(snapshots) + "/" + std::to_string(next));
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

}  // namespace

extern "C" {

int rename(const char* from, const char* to) {
    static const auto next = Next<int (*)(const char*, const char*)>("rename");
    Snapshot(to);
    return next(from, to);
}

int renameat(int fromFolder, const char* from, int toFolder, const char* to) {
    static const auto next = Next<int (*)(int, const char*, int, const char*)>("renameat");
    Snapshot(to);
    return next(fromFolder, from, toFolder, to);
}

int renameat2(int fromFolder, const char* from, int toFolder, const char* to, unsigned flags) {
    static const auto next =
        Next<int (*)(int, const char*, int, const char*, unsigned)>("renameat2");
    Snapshot(to);
    return next(fromFolder, from, toFolder, to, flags);
}
}
