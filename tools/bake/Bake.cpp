/*
 * Holds what the bake steps share: file reading and writing, hashing, a two-level store of
 * results, and the list of steps. BakeStep objects enter themselves in that list, and RunAll runs
 * them one after another, each inside Try so that a failing step does not stop the next. Produce
 * looks first at the output folder's key stamps, then through Cached at the user's cache folder,
 * and calls the maker when both miss.
 */
#include "Bake.h"

#include <fmt/core.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <thread>

namespace corvane::bake {

namespace fs = std::filesystem;

namespace {

std::optional<std::string> TryRead(const Path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return std::move(bytes).str();
}

// Gives an empty path when neither variable is set, which makes Cached run its maker on every
// call.
Path CacheFolder() {
    const char* cache = std::getenv("XDG_CACHE_HOME");
    if (cache && *cache) return Path(cache) / "zivoduv/bake";
    const char* home = std::getenv("HOME");
    return home && *home ? Path(home) / ".cache/zivoduv/bake" : Path();
}

// The map lives inside the function because BakeStep objects in other files fill it during static
// initialization, whose order across files is not fixed. Names are kept as views, so they must
// outlive the map, as literals do.
auto& Steps() {
    static std::map<std::pair<int, std::string_view>, BakeStep::Function> steps;
    return steps;
}

}  // namespace

ContentError::ContentError(const Path& file, int line, const std::string& reason)
    : std::runtime_error(fmt::format("{}:{}: {}", file.string(), line, reason)) {}

std::string ReadBytes(const Path& file) {
    if (auto bytes = TryRead(file)) return std::move(*bytes);
    throw std::runtime_error(file.string() + ": cannot be read");
}

void WriteBytes(const Path& file, std::string_view bytes) {
    if (TryRead(file) == bytes) return;
    static std::atomic<int> serial = 0;
    // Process id and serial keep threads and other running bakers from writing to the same
    // temporary file. The rename then swaps in the finished file in one step.
    const Path temporary = fmt::format("{}.{}-{}.tmp", file.string(), getpid(), serial++);
    if (file.has_parent_path()) fs::create_directories(file.parent_path());
    std::ofstream out(temporary, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    // Checked after closing, since buffered bytes may fail to reach the disk only then.
    if (!out) throw std::runtime_error(file.string() + ": cannot be written");
    fs::rename(temporary, file);
}

std::string HashOf(std::initializer_list<std::string_view> parts) {
    uint64_t hash = 0;
    for (std::string_view part : parts) {
        // Parts are hashed one by one and mixed in turn, so their order counts as well as their
        // text.
        hash = (hash ^ std::hash<std::string_view>{}(part)) * 0x100000001b3 + (hash >> 29);
    }
    return fmt::format("{:016x}", hash);
}

Bake::Bake(Path contentDir, Path outDir)
    : contentDir(std::move(contentDir)), outDir(std::move(outDir)), cacheDir(CacheFolder()) {}

std::vector<Path> Bake::Sources(std::string_view suffix) const {
    std::vector<Path> files;
    for (const auto& entry : fs::recursive_directory_iterator(contentDir)) {
        if (entry.is_regular_file() && entry.path().native().ends_with(suffix)) {
            files.push_back(entry.path());
        }
    }
    // Directory order is unspecified; sorting gives steps the same order on each run.
    std::ranges::sort(files);
    return files;
}

std::string Bake::NameOf(const Path& source) const {
    return source.lexically_relative(contentDir).generic_string();
}

void Bake::Produce(const Path& output, const std::string& key,
                   const std::function<std::string()>& make) {
    const Path target = outDir / output;
    const Path stamp = outDir / ".keys" / output;
    // Compares keys, not contents: a target changed by hand stays as it is while its stamp still
    // matches.
    if (fs::exists(target) && TryRead(stamp) == key) return;
    // The extension keeps outputs that share a key apart in the cache, as a page's .png and .ready
    // do. A cache hit does not raise the baked count.
    WriteBytes(target, Cached(key + output.extension().string(), [&] {
                   ++baked;
                   return make();
               }));
    // Written last, so that a run stopped before this point leaves no new key beside an old
    // target.
    WriteBytes(stamp, key);
}

std::string Bake::Cached(const std::string& key, const std::function<std::string()>& make) const {
    if (cacheDir.empty()) return make();
    if (auto bytes = TryRead(cacheDir / key)) return std::move(*bytes);
    std::string bytes = make();
    try {
        WriteBytes(cacheDir / key, bytes);
    } catch (const std::exception&) {
        // A cache that cannot be written only costs time.
    }
    return bytes;
}

void Bake::Sweep(const Path& folder, const std::set<Path>& keep) const {
    if (!fs::exists(outDir / folder)) return;
    // Collected first, because deleting while the iterator walks the folder may or may not affect
    // what it still visits. Paths in `keep` count from outDir, not from `folder`.
    std::vector<Path> stale;
    for (const auto& entry : fs::recursive_directory_iterator(outDir / folder)) {
        const Path output = entry.path().lexically_relative(outDir);
        if (entry.is_regular_file() && !keep.contains(output)) stale.push_back(output);
    }
    for (const Path& output : stale) {
        fs::remove(outDir / output);
        fs::remove(outDir / ".keys" / output);
    }
}

void Bake::Try(const std::function<void()>& job) {
    try {
        job();
    } catch (const std::exception& error) {
        ++errors;
        fmt::print(stderr, "{}\n", error.what());
    }
}

void Bake::InParallel(size_t count, const std::function<void(size_t)>& job) {
    std::atomic<size_t> next = 0;
    auto work = [&] {
        // The shared counter hands each index to one thread. Try sits inside the loop, so a failed
        // job costs that job and not the rest of the thread's work.
        for (size_t index; (index = next++) < count;) Try([&] { job(index); });
    };
    // Declared after `next` and `work`, so the threads are joined before what they refer to goes
    // away, and the call returns only when the jobs are done.
    std::vector<std::jthread> helpers;
    // The caller works too: 3 jobs on 8 cores start 2 helpers. An unknown core count is reported
    // as 0, and then the caller does it all.
    const size_t threads = std::min<size_t>(count, std::thread::hardware_concurrency());
    for (size_t i = 1; i < threads; ++i) helpers.emplace_back(work);
    work();
}

// The pair is the sort key of the map; a second step with the same order and name would take the
// place of the first.
BakeStep::BakeStep(std::string_view name, Function run, int order) { Steps()[{order, name}] = run; }

void BakeStep::RunAll(Bake& bake) {
    for (const auto& step : Steps()) bake.Try([&] { step.second(bake); });
}

}  // namespace corvane::bake
