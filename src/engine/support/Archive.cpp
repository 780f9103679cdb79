/*
 * Packs files into one string, unpacks them, and serves single files out of archives mounted from
 * disk. Both unpacking and mounting go through one parser, but unpacking copies the contents while
 * mounting keeps only offsets and an open descriptor. A packaged read turns the real path into an
 * archive name, looks for it in the mounted archives and falls back to the disk.
 */
#include "engine/support/Archive.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <memory>
#include <mutex>

#include "engine/support/Files.h"
#include "engine/support/Paths.h"
#include "engine/support/Strings.h"

namespace corvane::engine {

namespace {

// Counted in bytes from the start of the archive, not from the entry's own header line.
struct Span {
    std::size_t offset = 0;
    std::size_t size = 0;
};

/// Where each file of an archive lies in a file that it holds open.
struct MountedArchive {
    MountedArchive() = default;
    // A copy would close the same descriptor a second time.
    MountedArchive(const MountedArchive&) = delete;
    ~MountedArchive() {
        if (descriptor >= 0) close(descriptor);
    }

    /// Empty if the file can no longer be read there.
    std::optional<std::string> Read(const Span& span) const {
        std::string bytes(span.size, '\0');
        // pread takes its own offset and leaves the descriptor's position alone, so several
        // threads can read through one descriptor at once.
        const auto read =
            pread(descriptor, bytes.data(), bytes.size(), static_cast<off_t>(span.offset));
        // A short read counts as a failure, so a caller never gets a file padded with zeros.
        if (read != static_cast<ssize_t>(bytes.size())) return std::nullopt;
        return bytes;
    }

    std::map<std::string, Span> spans;
    int descriptor = -1;
};

/// The archives mounted, by name. Any thread may read while another mounts: a read takes the
/// archive that holds its file under the lock and reads it outside, and an archive unmounted
/// meanwhile keeps its file open until that read is done.
struct Mounts {
    std::mutex lock;
    std::map<std::string, std::shared_ptr<const MountedArchive>> archives;
};

Mounts& Mounted() {
    static auto& mounts = *new Mounts;
    return mounts;
}

std::function<void()>& WhileReading() {
    static auto& hook = *new std::function<void()>;
    return hook;
}

/// Calls `add` with the name and place of each file; false if the bytes are not an archive.
bool ForEachFile(std::string_view bytes,
                 const std::function<void(std::string_view, const Span&)>& add) {
    // For "5 a.txt\nhello" the space is at 1 and the line ends at 7, so the name is "a.txt", the
    // span is offset 8 and size 5, and the next entry would begin at 13. No bytes at all make a
    // valid archive without files. When a later entry is malformed, `add` has already run for the
    // earlier ones, so callers must drop what they gathered.
    for (std::size_t at = 0; at < bytes.size();) {
        const std::string_view rest = bytes.substr(at);
        const std::size_t space = rest.find(' ');
        const std::size_t lineEnd = rest.find('\n');
        if (lineEnd == rest.npos || space > lineEnd) return false;
        // An unreadable size becomes -1 and so the largest std::size_t, which the next check
        // rejects.
        const auto size = static_cast<std::size_t>(ParseInt64(rest.substr(0, space)).value_or(-1));
        // What is left after the newline is one byte less than this difference, hence >= and not
        // >. In the example 13 - 7 is 6, so 5 fits and 6 does not.
        if (size >= rest.size() - lineEnd) return false;
        add(rest.substr(space + 1, lineEnd - space - 1), {at + lineEnd + 1, size});
        at += lineEnd + 1 + size;
    }
    return true;
}

// Swaps the real folder for its short name, so the rest of the path must match the archive's entry
// exactly. Empty for a path outside both folders.
std::string NameInArchive(const std::string& path) {
    if (path.starts_with(Paths::Baked())) return "baked" + path.substr(Paths::Baked().size());
    if (path.starts_with(Paths::Content())) return "content" + path.substr(Paths::Content().size());
    return {};
}

}  // namespace

std::optional<Archive> Archive::Unpack(std::string_view bytes) {
    Archive archive;
    const bool isArchive = ForEachFile(bytes, [&](std::string_view name, const Span& span) {
        // If a name occurs twice, the first entry stays; mounting does the same.
        archive.files.emplace(name, bytes.substr(span.offset, span.size));
    });
    return isArchive ? std::optional(std::move(archive)) : std::nullopt;
}

// The map is sorted, so equal contents give equal bytes whatever the order of insertion. A name
// may contain spaces, since only the first space ends the size, but not a newline.
std::string Archive::Pack() const {
    std::string bytes;
    for (const auto& [name, file] : files) {
        bytes.append(std::to_string(file.size()))
            .append(" ")
            .append(name)
            .append("\n")
            .append(file);
    }
    return bytes;
}

bool Archive::MountFile(const std::string& name, const std::string& file) {
    // Owns the descriptor from here on, so each early return closes it.
    auto mounted = std::make_shared<MountedArchive>();
    mounted->descriptor = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat status {};
    if (mounted->descriptor < 0 || fstat(mounted->descriptor, &status) != 0) return false;
    std::string bytes(static_cast<std::size_t>(status.st_size), '\0');
    if (pread(mounted->descriptor, bytes.data(), bytes.size(), 0) != status.st_size) return false;
    const bool isArchive = ForEachFile(bytes, [&](std::string_view inside, const Span& span) {
        mounted->spans.emplace(inside, span);
    });
    if (!isArchive) return false;
    std::shared_ptr<const MountedArchive> replaced;  // closed outside the lock
    Mounts& mounts = Mounted();
    const std::lock_guard hold(mounts.lock);
    // Mounting under a name already in use replaces that archive. Everything that can fail came
    // before, so a failed mount leaves the old one in place.
    replaced = std::exchange(mounts.archives[name], std::move(mounted));
    return true;
}

void Archive::Unmount(const std::string& name) {
    // Declared before the guard and so destroyed after it: if this is the last holder, the file
    // closes with the lock already released.
    std::shared_ptr<const MountedArchive> unmounted;
    Mounts& mounts = Mounted();
    const std::lock_guard hold(mounts.lock);
    const auto found = mounts.archives.find(name);
    if (found == mounts.archives.end()) return;
    unmounted = std::move(found->second);
    mounts.archives.erase(found);
}

std::optional<std::string> Archive::ReadPackaged(const std::string& path) {
    const std::string name = NameInArchive(path);
    std::shared_ptr<const MountedArchive> holder;
    Span span;
    {
        Mounts& mounts = Mounted();
        const std::lock_guard hold(mounts.lock);
        // In order of mount name, so when "a" and "b" both hold the file, "a" wins.
        for (const auto& [_, archive] : mounts.archives) {
            const auto found = archive->spans.find(name);
            if (found == archive->spans.end()) continue;
            holder = archive;
            span = found->second;
            break;
        }
    }
    if (!holder) return ReadFile(path);
    if (WhileReading()) WhileReading()();
    // A failure here gives an empty result and does not fall back to the disk.
    return holder->Read(span);
}

void Archive::SetWhileReading(std::function<void()> hook) { WhileReading() = std::move(hook); }

}  // namespace corvane::engine
