#include "engine/support/Archive.h"

#include "engine/support/Files.h"
#include "engine/support/Paths.h"
#include "engine/support/Strings.h"

namespace corvane::engine {

namespace {

std::map<std::string, Archive>& Mounted() {
    static std::map<std::string, Archive> archives;
    return archives;
}

std::string NameInArchive(const std::string& path) {
    if (path.starts_with(Paths::Baked())) return "baked" + path.substr(Paths::Baked().size());
    if (path.starts_with(Paths::Content())) return "content" + path.substr(Paths::Content().size());
    return {};
}

}  // namespace

std::optional<Archive> Archive::Unpack(std::string_view bytes) {
    Archive archive;
    while (!bytes.empty()) {
        const std::size_t space = bytes.find(' ');
        const std::size_t lineEnd = bytes.find('\n');
        if (lineEnd == bytes.npos || space > lineEnd) return std::nullopt;
        const auto size = static_cast<std::size_t>(ParseInt64(bytes.substr(0, space)).value_or(-1));
        if (size >= bytes.size() - lineEnd) return std::nullopt;
        archive.files.emplace(bytes.substr(space + 1, lineEnd - space - 1),
                              bytes.substr(lineEnd + 1, size));
        bytes.remove_prefix(lineEnd + 1 + size);
    }
    return archive;
}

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

void Archive::Mount(const std::string& name, Archive archive) {
    Mounted()[name] = std::move(archive);
}

void Archive::Unmount(const std::string& name) { Mounted().erase(name); }

std::optional<std::string> Archive::ReadPackaged(const std::string& path) {
    const std::string name = NameInArchive(path);
    for (const auto& [_, archive] : Mounted()) {
        const auto file = archive.files.find(name);
        if (file != archive.files.end()) return file->second;
    }
    return ReadFile(path);
}

}  // namespace corvane::engine
