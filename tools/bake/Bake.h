#pragma once

#include <atomic>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace corvane::bake {

using Path = std::filesystem::path;

/// A fault in a content file; its text is "path:line: reason".
struct ContentError : std::runtime_error {
    ContentError(const Path& file, int line, const std::string& reason);
};

/// Reads a whole file, or throws.
std::string ReadBytes(const Path& file);
/// Writes a whole file through a temporary one, unless it already holds these bytes.
void WriteBytes(const Path& file, std::string_view bytes);
/// Sixteen hexadecimal digits that change when any of the parts does.
std::string HashOf(std::initializer_list<std::string_view> parts);

/// One run of the baker, as its steps see it.
class Bake {
public:
    Bake(Path contentDir, Path outDir);

    const Path contentDir;
    const Path outDir;

    /// The content files whose names end in `suffix`, sorted.
    std::vector<Path> Sources(std::string_view suffix) const;
    /// A source's path below the content folder.
    std::string NameOf(const Path& source) const;

    /// Makes `output` (relative to `outDir`) hold what `make` returns. `key` is a hash of all that
    /// the result depends on: `make` runs only when no checkout of this user has baked that key.
    void Produce(const Path& output, const std::string& key,
                 const std::function<std::string()>& make);
    /// The same for a result that is no file of its own.
    std::string Cached(const std::string& key, const std::function<std::string()>& make) const;
    /// Deletes what earlier runs left under `folder` (relative to `outDir`), except `keep`.
    void Sweep(const Path& folder, const std::set<Path>& keep) const;

    /// Runs `job`; what it throws is printed and fails the bake, which goes on all the same.
    void Try(const std::function<void()>& job);
    /// Tries job(0) to job(count - 1) on all cores.
    void InParallel(size_t count, const std::function<void(size_t)>& job);

    int ErrorCount() const { return errors; }
    int BakedCount() const { return baked; }

private:
    Path cacheDir;
    std::atomic<int> errors = 0;
    std::atomic<int> baked = 0;
};

/// Adds a step to the baker from the step's own file: `const BakeStep step("art", BakeArt);`.
/// Steps run by rising `order`, then by name.
struct BakeStep {
    using Function = void (*)(Bake&);
    BakeStep(std::string_view name, Function run, int order = 0);

    static void RunAll(Bake& bake);
};

}  // namespace corvane::bake
