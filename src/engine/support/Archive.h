#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace corvane::engine {

/// Several files in one: for each, a line "size name" followed by its bytes.
struct Archive {
    /// Empty if the bytes are not an archive.
    static std::optional<Archive> Unpack(std::string_view bytes);
    std::string Pack() const;

    /// While the archive in a file is mounted, its files stand in for those of the content folder
    /// ("content/…") and of the baked folder ("baked/…"). Only where each lies stays in memory:
    /// they are read when asked. The file is held open until unmounted, so that one written in
    /// its place meanwhile does not mix with it. False if it cannot be read or is no archive.
    static bool MountFile(const std::string& name, const std::string& file);
    static void Unmount(const std::string& name);
    /// A file of those folders, by its real path: from a mounted archive, or else from the disk.
    /// Any thread may call it while another mounts or unmounts: a read that has found its archive
    /// reads that archive's file, unmounted or not.
    static std::optional<std::string> ReadPackaged(const std::string& path);
    /// Called by a read from a mounted archive between finding its file and reading it, so that a
    /// test can mount and unmount meanwhile. Set it before such reads begin, not while they run.
    static void SetWhileReading(std::function<void()> hook);

    std::map<std::string, std::string> files;
};

}  // namespace corvane::engine
