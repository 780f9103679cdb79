/*
 * Decodes on other threads the pages listed in a file of the last launch, and gathers the list for
 * the next one. `Start` puts a future for each page into `Waiting`; `Take` hands a picture over
 * and forgets it, and `Age` drops those that nobody took. `NoteListed` collects names until
 * `Remember` writes them. Those lists and the flag have no lock, so these calls belong on one
 * thread; the readers touch only the work they share.
 */
#include "engine/render/PageReadAhead.h"

#include <algorithm>
#include <atomic>
#include <future>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

#include "engine/support/Files.h"
#include "engine/support/Json.h"
#include "engine/support/Log.h"
#include "engine/support/Paths.h"

namespace corvane::engine {

namespace {

/// Leaves a core to the launch itself.
constexpr unsigned kMostReaders = 2;
// Counted from when a picture is found ready, so a slow read uses up none of it.
constexpr float kSecondsUntilLetGo = 4;

struct Ahead {
    std::string page;
    std::shared_future<std::optional<Bitmap>> picture;
    float readySeconds = 0;
};

std::vector<Ahead>& Waiting() {
    static std::vector<Ahead> waiting;
    return waiting;
}

std::vector<std::string>& Listed() {
    static std::vector<std::string> listed;
    return listed;
}

bool isRemembered = false;

std::string ListFile() { return Paths::State() + "/launch-pages.json"; }

std::vector<std::string> RememberedPages() {
    const auto text = ReadFile(ListFile());
    if (!text) return {};
    const auto list = Json::TryParse(*text);
    if (!list || !list->IsArray()) {
        Log::Warning("Render", ListFile() + " is damaged; the next launch writes it again");
        return {};
    }
    std::vector<std::string> pages;
    for (const Json& item : list->Items()) {
        if (!item.AsString().empty()) pages.push_back(item.AsString());
    }
    return pages;
}

/// Only a file of its own: what an archive holds is read as usual, on the game's thread.
std::optional<Bitmap> Read(const std::string& page) {
    const auto bytes = ReadFile(page);
    // An empty result reaches the caller of `Take` just as a page that was never listed does.
    if (!bytes) return std::nullopt;
    return Bitmap::Decode(*bytes);
}

}  // namespace

void PageReadAhead::Start() {
    const std::vector<std::string> pages = RememberedPages();
    if (pages.empty()) return;
    struct Work {
        std::vector<std::string> pages;
        std::vector<std::promise<std::optional<Bitmap>>> pictures;
        std::atomic<std::size_t> next = 0;
    };
    // Each reader holds a share, so the promises and names outlive this call. The atomic counter
    // gives each index to one reader.
    auto work = std::make_shared<Work>();
    work->pages = pages;
    work->pictures.resize(pages.size());
    for (std::size_t i = 0; i < pages.size(); ++i)
        Waiting().push_back({pages[i], work->pictures[i].get_future().share()});
    // In the order they were read, so that the first picture's pages come first.
    const unsigned readers = std::clamp(std::thread::hardware_concurrency(), 1u, kMostReaders);
    // An unknown core count of 0 was raised to 1 above, and a single page starts a single reader.
    for (unsigned i = 0; i < std::min<std::size_t>(readers, pages.size()); ++i) {
        std::thread([work] {
            for (std::size_t page; (page = work->next++) < work->pages.size();)
                work->pictures[page].set_value(Read(work->pages[page]));
        }).detach();
    }
}

void PageReadAhead::NoteListed(const std::string& file) {
    if (!isRemembered && std::ranges::find(Listed(), file) == Listed().end())
        Listed().push_back(file);
}

void PageReadAhead::Remember() {
    // The first call ends the noting even if nothing was listed, and in that case the file of an
    // earlier launch stays as it was.
    if (std::exchange(isRemembered, true) || Listed().empty()) return;
    Json list = Json::Array();
    for (const std::string& page : Listed()) list.Push(page);
    WriteFile(ListFile(), list.Dump());
    Listed() = {};
}

std::optional<Bitmap> PageReadAhead::Take(const std::string& file, bool isHalved) {
    auto& waiting = Waiting();
    const auto found = std::ranges::find(waiting, file, &Ahead::page);
    if (found == waiting.end()) return std::nullopt;
    // Blocks until the reader has set the picture. The entry then goes, so a second call for the
    // same page finds nothing.
    std::optional<Bitmap> picture = found->picture.get();
    waiting.erase(found);
    if (picture && isHalved) return picture->Halved();
    return picture;
}

void PageReadAhead::Age(float seconds) {
    std::erase_if(Waiting(), [seconds](Ahead& ahead) {
        // A wait of zero only asks, so a page still being read neither holds up the frame nor
        // ages. With calls of 1 second, a ready page reaches 4 at the fourth, which is not above
        // the limit, and goes at the fifth.
        if (ahead.picture.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
            return false;
        ahead.readySeconds += seconds;
        return ahead.readySeconds > kSecondsUntilLetGo;
    });
}

}  // namespace corvane::engine
