#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace corvane::engine {

/// A place in a content file; the line is 0 where it is not known.
struct ContentPlace {
    std::string file;
    int line = 0;
};

/// A broken or missing content file. The message starts with its path and line.
class ContentError : public std::runtime_error {
public:
    ContentError(const ContentPlace& place, std::string_view reason);
    /// At the place that is being read now.
    explicit ContentError(std::string_view reason);
};

/// While it lives, says which file is being read: for messages, and for finding its neighbours.
class ReadingContent {
public:
    explicit ReadingContent(ContentPlace place);
    ReadingContent(const ReadingContent&) = delete;
    ~ReadingContent();

    static const ContentPlace& Place();

private:
    ContentPlace outer;
};

/// Paths that are found by their end: "icons/music" finds "ui/art/icons/music". Of several
/// matches the one nearest to the file being read wins; a tie throws `ContentError`.
class PathTable {
public:
    /// Returns the path's index, counted from 0.
    std::size_t Add(std::string path);
    std::optional<std::size_t> Find(std::string_view ending) const;
    std::vector<std::size_t> Matches(std::string_view ending) const;
    std::optional<std::size_t> Nearest(const std::vector<std::size_t>& matches) const;
    const std::vector<std::string>& Paths() const { return paths; }

private:
    std::vector<std::string> paths;
    std::unordered_map<std::string, std::vector<std::size_t>> byName;
};

/// The files of the content folder. Paths are relative to it and keep their extension.
class ContentIndex {
public:
    /// Finds a file by the end of its path: `Find("Pop", ".clips.xml")`.
    static std::optional<std::string> Find(std::string_view ending, std::string_view extension);
    /// The files whose path ends so (".clips.xml", "/text/en.json"), in order of path.
    static std::vector<std::string> EndingWith(std::string_view ending);
    /// Throws `ContentError` if the file cannot be read.
    static std::string Read(const std::string& path);
    /// The line, counted from 1, on which an offset into a text lies.
    static int LineAt(std::string_view text, std::size_t offset);
};

}  // namespace corvane::engine
