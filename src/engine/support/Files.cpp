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

bool writesAreDurable = true;

bool Put(const std::string& path, std::string_view bytes, int flags, bool mustFlush) {
    MakeFolder(fs::path(path).parent_path());
    const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | flags, 0600);
    if (file < 0) return false;
    while (!bytes.empty()) {
        const ssize_t written = write(file, bytes.data(), bytes.size());
        if (written < 0 && errno != EINTR) break;
        bytes.remove_prefix(std::max<ssize_t>(written, 0));
    }
    const bool isWhole = bytes.empty() && (!mustFlush || fdatasync(file) == 0);
    return close(file) == 0 && isWhole;
}

// So that a power cut after the rename cannot leave the folder naming the old file.
bool SyncFolderOf(const std::string& path) {
    const int folder =
        open(fs::path(path).parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) return false;
    const bool isSynced = fsync(folder) == 0;
    close(folder);
    return isSynced;
}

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
    bytes.resize(filled);
    return bytes;
}

bool WriteFile(const std::string& path, std::string_view bytes) {
    const CostScope cost([&] { return "write " + fs::path(path).filename().string(); });
    const std::string temporary = path + ".tmp";
    if (Put(temporary, bytes, O_TRUNC, writesAreDurable) &&
        rename(temporary.c_str(), path.c_str()) == 0) {
        if (writesAreDurable) SyncFolderOf(path);
        return true;
    }
    Failed(path);
    unlink(temporary.c_str());
    return false;
}

void SetAsideFile(const std::string& path, const std::string& ward) {
    if (!IsThere(path)) return;
    const std::string name = fs::path(path).filename();
    std::string target;
    for (int number = 1; target.empty() || IsThere(target); ++number) {
        target = ward + "/";
        target.append(name).append(".").append(std::to_string(number));
    }
    MakeFolder(ward);
    std::error_code error;
    fs::rename(path, target, error);
}

namespace {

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
        const bool wasThere = IsThere(path) || IsThere(path + ".bak");
        if (wasThere && !isFileWhole(path) && !isFileWhole(path + ".bak")) {
            Log::Error("Files", path + " is damaged, and so is its copy");
            WriteFile(path + ".lost", "");
        }
    }
    if (auto bytes = WholeOrSetAside(path, isWhole)) return bytes;
    const std::string backup = path + ".bak";
    auto bytes = WholeOrSetAside(backup, isWhole);
    if (bytes) {
        Log::Warning("Files", "Restored " + path + " from its copy");
        WriteFile(path, *bytes);
    }
    return bytes;
}

bool WasGuardedFileLost(const std::string& path) { return IsPlainFile(path + ".lost"); }

void ForgetGuardedFileLoss(const std::string& path) { RemovePath(path + ".lost"); }

bool WriteGuardedFile(const std::string& path, std::string_view bytes) {
    if (!WriteFile(path, bytes)) return false;
    // A copy, not a rename: killed half-way, it is the copy that is torn, never the file.
    CopyOver(path, path + ".bak", fs::path(path).parent_path() / "damaged");
    return true;
}

bool CopyOver(const std::string& from, const std::string& to, const std::string& ward) {
    // Through a link, the copy would land on whatever file it leads to.
    std::error_code error;
    const fs::file_status standing = fs::symlink_status(to, error);
    if (IsThere(to) && !fs::is_regular_file(standing)) SetAsideFile(to, ward);
    return fs::copy_file(from, to, fs::copy_options::overwrite_existing, error) && !error;
}

bool AppendToFile(const std::string& path, std::string_view bytes) {
    return Put(path, bytes, O_APPEND, false) || Failed(path);
}

bool IsPlainFile(const std::string& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

bool IsThere(const std::string& path) {
    struct stat about {};
    return lstat(path.c_str(), &about) == 0 || (errno != ENOENT && errno != ENOTDIR);
}

bool FolderExists(const std::string& path) {
    std::error_code error;
    return fs::is_directory(path, error);
}

bool RemovePath(const std::string& path) {
    std::error_code error;
    fs::remove_all(path, error);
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
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        if (entry.is_regular_file(error)) names.push_back(entry.path().filename());
    }
    std::ranges::sort(names);
    return names;
}

std::optional<std::string> SafeJoin(const std::string& folder, std::string_view relative) {
    const fs::path inner = fs::path(relative).lexically_normal();
    if (inner.empty() || inner.is_absolute() || *inner.begin() == ".." || inner == "." ||
        relative.find('\0') != relative.npos) {
        return std::nullopt;
    }
    return (folder / inner).string();
}

void SetDurableWrites(bool areDurable) { writesAreDurable = areDurable; }
bool AreWritesDurable() { return writesAreDurable; }

}  // namespace corvane::engine
