/*
 * Lists the content files once and finds them by the end of their path, so that content can name a
 * file without its full folder. If several fit, the one sharing the most leading folders with the
 * file now being read wins, and a tie is an error. The file being read is kept per thread by a
 * scoped object, which errors also use to say where they arose.
 */
#include "engine/assets/ContentIndex.h"

#include <algorithm>
#include <filesystem>
#include <utility>

#include "engine/support/Archive.h"
#include "engine/support/Paths.h"

namespace corvane::engine {

namespace {

// Per thread, so files read on two threads at once do not mix up their places.
thread_local ContentPlace currentPlace;

std::string Describe(const ContentPlace& place, std::string_view reason) {
    if (place.file.empty()) return std::string(reason);
    const std::string line = place.line > 0 ? ":" + std::to_string(place.line) : "";
    return "content/" + place.file + line + ": " + std::string(reason);
}

std::string LastPiece(std::string_view path) {
    // Without a slash `rfind` gives `npos`, and adding 1 wraps to 0: the whole path.
    return std::string(path.substr(path.rfind('/') + 1));
}

std::ptrdiff_t SharedFolders(std::string_view a, std::string_view b) {
    // Counts slashes in the common beginning, so half a folder name does not count: "ui/shop/a"
    // and "ui/shelf/b" share "ui/sh", which is 1.
    return std::count(a.begin(), std::ranges::mismatch(a, b).in1, '/');
}

PathTable ListContent() {
    namespace fs = std::filesystem;
    const fs::path root = Paths::Content();
    std::vector<std::string> paths;
    std::error_code ignored;
    // With the error code, a folder that cannot be opened gives an empty table instead of an
    // exception here.
    for (const auto& entry : fs::recursive_directory_iterator(root, ignored)) {
        if (entry.is_regular_file()) paths.push_back(entry.path().lexically_relative(root));
    }
    // Directory order is unspecified; sorting gives the same files the same indices everywhere.
    std::ranges::sort(paths);
    PathTable table;
    for (std::string& path : paths) table.Add(std::move(path));
    return table;
}

const PathTable& ContentFiles() {
    // Listed on the first call, so files added later are not seen.
    static const PathTable files = ListContent();
    return files;
}

}  // namespace

ContentError::ContentError(const ContentPlace& place, std::string_view reason)
    : std::runtime_error(Describe(place, reason)) {}

ContentError::ContentError(std::string_view reason) : ContentError(currentPlace, reason) {}

ReadingContent::ReadingContent(ContentPlace place)
    : outer(std::exchange(currentPlace, std::move(place))) {}

// Puts back the outer place, also when an exception passes through, so scopes may nest but must
// end in reverse order on their own thread.
ReadingContent::~ReadingContent() { currentPlace = std::move(outer); }

const ContentPlace& ReadingContent::Place() { return currentPlace; }

std::size_t PathTable::Add(std::string path) {
    // Before the push, the size is the index the path is about to get; the name must be read
    // before the path is moved away.
    byName[LastPiece(path)].push_back(paths.size());
    paths.push_back(std::move(path));
    return paths.size() - 1;
}

std::vector<std::size_t> PathTable::Matches(std::string_view ending) const {
    const auto named = byName.find(LastPiece(ending));
    if (named == byName.end()) return {};
    std::vector<std::size_t> matches;
    for (const std::size_t index : named->second) {
        const std::string& path = paths[index];
        // A full path wins alone, even if it is also the ending of others.
        if (path == ending) return {index};
        // The slash keeps "shop/a.png" from matching "workshop/a.png". The path is longer than the
        // ending here, since equal ones returned above, so the index cannot fall below 0.
        if (path.ends_with(ending) && path[path.size() - ending.size() - 1] == '/') {
            matches.push_back(index);
        }
    }
    return matches;
}

std::optional<std::size_t> PathTable::Nearest(const std::vector<std::size_t>& matches) const {
    if (matches.empty()) return std::nullopt;
    const auto nearness = [&](std::size_t i) { return SharedFolders(paths[i], currentPlace.file); };
    // Gives the first of equals; the loop then looks for another as near. With no file being read
    // all score 0, so two matches are already a tie.
    const std::size_t best = std::ranges::max(matches, {}, nearness);
    for (const std::size_t other : matches) {
        if (other == best || nearness(other) != nearness(best)) continue;
        throw ContentError("The name could mean " + paths[best] + " or " + paths[other] +
                           ": put a folder before it, or rename one");
    }
    return best;
}

std::optional<std::size_t> PathTable::Find(std::string_view ending) const {
    return Nearest(Matches(ending));
}

std::optional<std::string> ContentIndex::Find(std::string_view ending, std::string_view extension) {
    const auto index = ContentFiles().Find(std::string(ending).append(extension));
    return index ? std::optional(ContentFiles().Paths()[*index]) : std::nullopt;
}

std::vector<std::string> ContentIndex::EndingWith(std::string_view ending) {
    std::vector<std::string> found;
    // A plain comparison of text, unlike `Matches`: the ending may begin in the middle of a name.
    std::ranges::copy_if(ContentFiles().Paths(), std::back_inserter(found),
                         [&](const std::string& path) { return path.ends_with(ending); });
    return found;
}

std::string ContentIndex::Read(const std::string& path) {
    auto text = Archive::ReadPackaged(Paths::Content() + "/" + path);
    // Names the file that failed, not the one being read, which the other constructor would name.
    if (!text) throw ContentError({path}, "The file cannot be read");
    return std::move(*text);
}

int ContentIndex::LineAt(std::string_view text, std::size_t offset) {
    return 1 + static_cast<int>(std::ranges::count(text.substr(0, offset), '\n'));
}

}  // namespace corvane::engine
