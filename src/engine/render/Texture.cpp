#include "engine/render/Texture.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "engine/render/PngRows.h"
#include "engine/scene/Scenes.h"
#include "engine/support/Archive.h"
#include "engine/support/Files.h"
#include "engine/support/FrameCosts.h"
#include "engine/support/Log.h"
#include "engine/support/Workers.h"

namespace corvane::engine {

namespace {

constexpr float kSecondsUntilUnload = 4;
/// How long a size that was read only to be halved waits for something to draw it.
constexpr float kSecondsToKeepSource = 1;
/// For a while after a scene change, a page that goes undrawn for a second is let go, so that what
/// the old scene still showed at first, such as the loading screen, does not wait the usual time.
constexpr float kSecondsOfSettling = 4;
constexpr float kSecondsUntilUnloadWhileSettling = 0.25f;
constexpr uint32_t kMissingColor = 0xffff00ff;
/// A file's full size is read in bands of so many rows, only where it is drawn.
constexpr int kRowsPerBand = 32;
/// A page drawn only small is read by bands when a frame wants no more than one in so many of its
/// bands: reading it whole at a smaller size costs less memory than most of it at full size.
constexpr int kFewBandsShare = 4;

int BandOf(int row) { return row / kRowsPerBand; }

/// Gives the memory of rows [first, end) back to the system; they read as zero afterwards. The
/// pages that they share with the rows around them stay as they are.
void GiveBackRows(Bitmap& bitmap, int first, int end) {
    static const auto pageSize = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto begin = reinterpret_cast<uintptr_t>(bitmap.Row(first));
    const auto stop = reinterpret_cast<uintptr_t>(bitmap.Row(end));
    const uintptr_t from = (begin + pageSize - 1) / pageSize * pageSize;
    const uintptr_t to = stop / pageSize * pageSize;
    if (from < to) madvise(reinterpret_cast<void*>(from), to - from, MADV_DONTNEED);
}

unsigned destroyedCount = 0;
bool isSceneNew = false;
float settlingSeconds = 0;

std::vector<Texture*>& AllTextures() {
    static auto& textures = *[] {
        Scenes::Changed().Add([] { isSceneNew = true; });
        return new std::vector<Texture*>;
    }();
    return textures;
}

PixelRect Union(const PixelRect& a, const PixelRect& b) {
    if (a.IsEmpty()) return b;
    const int x = std::min(a.x, b.x);
    const int y = std::min(a.y, b.y);
    return {x, y, std::max(a.x + a.width, b.x + b.width) - x,
            std::max(a.y + a.height, b.y + b.height) - y};
}

/// The page's picture, or its halved one when `isHalved`; nothing if it is not of that size.
std::optional<Bitmap> DecodePage(std::string_view bytes, int width, int height, bool isHalved) {
    std::optional<Bitmap> page = isHalved ? Bitmap::DecodeHalved(bytes) : Bitmap::Decode(bytes);
    if (isHalved) {
        width /= 2;
        height /= 2;
    }
    if (page && page->width == width && page->height == height) return page;
    return std::nullopt;
}

/// What a page that cannot be read is drawn as, at a size.
Bitmap MissingPage(const std::string& file, int width, int height) {
    Log::Error("Render", "The picture " + file + " is missing or broken: build the game again");
    return {width, height, kMissingColor};
}

/// The page, or its halved picture when `isHalved`.
Bitmap ReadPage(const std::string& file, int width, int height, bool isHalved) {
    const std::string bytes = Archive::ReadPackaged(file).value_or("");
    std::optional<Bitmap> page = DecodePage(bytes, width, height, isHalved);
    if (page) return std::move(*page);
    return isHalved ? MissingPage(file, width / 2, height / 2) : MissingPage(file, width, height);
}

/// The file beside a page's PNG that holds it ready to draw.
std::string ReadyFile(const std::string& png) { return png.substr(0, png.size() - 4) + ".ready"; }

/// Pages read whole before the first frame, by their ready file, until a texture takes them;
/// while there may be such, the others are opened as soon as they are made.
struct PagesReadAhead {
    std::mutex lock;
    std::map<std::string, Bitmap> pages;
    bool isOpeningAhead = false;
};

PagesReadAhead& ReadAheadPages() {
    static auto& pages = *new PagesReadAhead;
    return pages;
}

/// How long the bands read ahead for a screen wait for a frame to draw them.
constexpr float kSecondsToKeepAreasAhead = 8;

/// Bands of pages read on a thread of their own for a screen about to open, until the frame that
/// first draws them takes them.
struct AreasAhead {
    struct Page {
        int width = 0;
        int height = 0;
        std::vector<bool> bands;  ///< those wanted, or once read, those read
        Bitmap pixels;            ///< blank where not read
        float idleSeconds = 0;
    };

    /// Lets go of what has waited too long for a frame to take it.
    void Age(float seconds) {
        if (!mayHold) return;
        const std::lock_guard hold(lock);
        for (auto page = pages.begin(); page != pages.end();) {
            page->second.idleSeconds += seconds;
            page = page->second.idleSeconds >= kSecondsToKeepAreasAhead ? pages.erase(page)
                                                                        : std::next(page);
        }
        mayHold = !pages.empty() || !asked.empty() || isReading;
    }

    /// Reads the pages asked for, one after another, until there is nothing left to read.
    void ReadAll() {
        std::unique_lock hold(lock);
        while (!asked.empty()) {
            Page page = std::move(asked.front().second);
            const std::string file = std::move(asked.front().first);
            asked.pop_front();
            // What an earlier reading brought is not read again.
            if (const auto found = pages.find(file); found != pages.end()) {
                for (std::size_t band = 0; band < page.bands.size(); ++band) {
                    if (band < found->second.bands.size() && found->second.bands[band]) {
                        page.bands[band] = false;
                    }
                }
            }
            hold.unlock();
            const bool isRead = Read(file, page);
            hold.lock();
            if (isRead) Keep(file, std::move(page));
        }
        isReading = false;
        done.notify_all();
    }

    /// False if the page cannot be read, which is left for its texture to read and tell.
    static bool Read(const std::string& file, Page& page) {
        try {
            // A page baked ready to draw is read as fast as the disk hands it over, and tells
            // itself if it is broken: that is left for the frame.
            if (file.ends_with(".png") && IsPlainFile(ReadyFile(file))) return false;
            const std::unique_ptr<PngRows> rows =
                PngRows::Open(Archive::ReadPackaged(file).value_or(""), page.width, page.height);
            if (!rows) return false;
            page.pixels = Bitmap::Blank(page.width, page.height);
            const std::size_t bands = page.bands.size();
            for (std::size_t band = 0; band < bands;) {
                if (!page.bands[band]) {
                    ++band;
                    continue;
                }
                const std::size_t first = band;
                while (band < bands && page.bands[band]) ++band;
                const int top = static_cast<int>(first) * kRowsPerBand;
                const int bottom = std::min(page.height, static_cast<int>(band) * kRowsPerBand);
                if (!rows->Read(top, bottom, page.pixels)) return false;
            }
            return true;
        } catch (const std::exception&) {
            return false;
        }
    }

    void Keep(const std::string& file, Page page) {
        mayHold = true;
        const auto [found, isNew] = pages.try_emplace(file, std::move(page));
        if (isNew) return;
        Page& kept = found->second;
        if (kept.width != page.width || kept.height != page.height) {
            kept = std::move(page);
            return;
        }
        kept.idleSeconds = 0;
        for (std::size_t band = 0; band < page.bands.size(); ++band) {
            if (!page.bands[band] || kept.bands[band]) continue;
            const int top = static_cast<int>(band) * kRowsPerBand;
            const int bottom = std::min(page.height, top + kRowsPerBand);
            std::memcpy(kept.pixels.Row(top), page.pixels.Row(top),
                        sizeof(uint32_t) * page.width * (bottom - top));
            kept.bands[band] = true;
        }
    }

    std::mutex lock;
    std::condition_variable done;
    std::deque<std::pair<std::string, Page>> asked;
    std::map<std::string, Page> pages;
    bool isReading = false;
    /// Whether `pages` may hold any, so that a frame's every page need not take the lock to see.
    std::atomic<bool> mayHold = false;
};

AreasAhead& PagesOfAreasAhead() {
    static auto& ahead = *new AreasAhead;
    return ahead;
}

}  // namespace

void Texture::ReadAhead(const std::string& folder) {
    std::map<std::string, Bitmap> pages;
    try {
        for (const std::string& name : ListFiles(folder)) {
            if (!name.ends_with(".ready")) continue;
            std::string file = folder;
            file += '/';
            file += name;
            const std::unique_ptr<PngRows> rows = PngRows::OpenReady(file);
            if (!rows) continue;
            Bitmap page = Bitmap::Blank(rows->Width(), rows->Height());
            if (rows->Read(0, page.height, page)) pages[std::move(file)] = std::move(page);
        }
    } catch (const std::exception& error) {
        // Left for the first frame to read, as if nothing had been read ahead.
        Log::Warning("Render", std::string("The pages cannot be read ahead: ") + error.what());
        return;
    }
    PagesReadAhead& ahead = ReadAheadPages();
    const std::lock_guard hold(ahead.lock);
    ahead.pages.merge(pages);
    ahead.isOpeningAhead = true;
}

void Texture::DropReadAhead() {
    {
        PagesReadAhead& ahead = ReadAheadPages();
        const std::lock_guard hold(ahead.lock);
        ahead.pages.clear();
        ahead.isOpeningAhead = false;
    }
    for (Texture* texture : AllTextures()) texture->opening = {};
}

void Texture::ReadAreaAhead(PixelRect area) {
    if (colour) {
        colour->ReadAreaAhead(area);
        return;
    }
    if (!IsFile() || (!levels[0].pixels.empty() && !IsMadeByArea(0))) return;
    const int top = std::max(0, area.y);
    const int bottom = std::min(height, area.y + area.height);
    if (top >= bottom || area.width <= 0) return;
    AreasAhead::Page page{width, height, std::vector<bool>(BandOf(height - 1) + 1)};
    bool isAny = false;
    for (int band = BandOf(top); band <= BandOf(bottom - 1); ++band) {
        const bool isHeld = static_cast<std::size_t>(band) < bandsMade.size() && bandsMade[band];
        page.bands[band] = !isHeld;
        isAny |= !isHeld;
    }
    if (!isAny) return;
    AreasAhead& ahead = PagesOfAreasAhead();
    const std::lock_guard hold(ahead.lock);
    // Asked again before it is read, a page is read once with all its areas.
    const auto queued =
        std::ranges::find(ahead.asked, file, [](const auto& one) { return one.first; });
    if (queued != ahead.asked.end()) {
        for (std::size_t band = 0; band < page.bands.size(); ++band) {
            if (page.bands[band]) queued->second.bands[band] = true;
        }
        return;
    }
    ahead.asked.emplace_back(file, std::move(page));
    ahead.mayHold = true;
    if (std::exchange(ahead.isReading, true)) return;
    std::thread([&ahead] { ahead.ReadAll(); }).detach();
}

void Texture::FinishReadingAreasAhead() {
    AreasAhead& ahead = PagesOfAreasAhead();
    std::unique_lock hold(ahead.lock);
    ahead.done.wait(hold, [&] { return !ahead.isReading; });
}

bool Texture::TakeAreasAhead() {
    AreasAhead& ahead = PagesOfAreasAhead();
    if (!ahead.mayHold || !IsFile() || colour) return false;
    AreasAhead::Page page;
    {
        const std::lock_guard hold(ahead.lock);
        const auto found = ahead.pages.find(file);
        if (found == ahead.pages.end()) return false;
        page = std::move(found->second);
        ahead.pages.erase(found);
        ahead.mayHold = !ahead.pages.empty() || !ahead.asked.empty() || ahead.isReading;
    }
    const std::size_t bands = BandOf(height - 1) + 1;
    if (page.width != width || page.height != height) return false;
    // Held whole already: there is nothing to take.
    if (!levels[0].pixels.empty() && !IsMadeByArea(0)) return false;
    if (bandsMade.empty()) {
        // Nothing read yet: the bands read ahead are its own.
        levels[0] = std::move(page.pixels);
        madeAreas[0].clear();
        madeByArea |= 1u;
        bandsMade = std::move(page.bands);
        bandsDrawn.assign(bands, false);
        bandIdleSeconds.assign(bands, 0.f);
        bandsWanted.resize(bands);
        // Read only to be halved, the bands are let go soon unless they are drawn.
        if ((wantedLevels & 1) == 0)
            levelIdleSeconds[0] = kSecondsUntilUnload - kSecondsToKeepSource;
        return true;
    }
    for (std::size_t band = 0; band < bands; ++band) {
        if (!page.bands[band] || bandsMade[band]) continue;
        const int top = static_cast<int>(band) * kRowsPerBand;
        const int bottom = std::min(height, top + kRowsPerBand);
        std::memcpy(levels[0].Row(top), page.pixels.Row(top),
                    sizeof(uint32_t) * width * (bottom - top));
        bandsMade[band] = true;
        bandIdleSeconds[band] = 0;
    }
    return true;
}

bool Texture::TakeReadAhead() {
    if (!file.ends_with(".png") || !levels[0].pixels.empty() || !bandsMade.empty()) return false;
    std::optional<Bitmap> page;
    {
        PagesReadAhead& ahead = ReadAheadPages();
        const std::lock_guard hold(ahead.lock);
        const auto found = ahead.pages.find(ReadyFile(file));
        if (found == ahead.pages.end()) return false;
        page = std::move(found->second);
        ahead.pages.erase(found);
    }
    if (page->width != width || page->height != height) return false;
    levels[0] = std::move(*page);
    madeAreas[0].clear();
    madeByArea |= 1u;
    const std::size_t bands = BandOf(height - 1) + 1;
    bandsMade.assign(bands, true);
    bandsDrawn.assign(bands, false);
    bandIdleSeconds.assign(bands, 0.f);
    bandsWanted.resize(bands);
    // Of what was read, only the bands wanted stay, as if only they had been read.
    for (std::size_t band = 0; band < bands; ++band) {
        if (!bandsWanted[band]) GiveBackBand(band);
    }
    isSettlingBands = false;
    return true;
}

Texture::Texture(std::string file, int width, int height)
    : file(std::move(file)), width(width), height(height) {
    AllTextures().push_back(this);
    // Made for the first frame, a page that is not ready to draw is opened while that frame is
    // built, so that drawing it reads only its bands.
    if (!this->file.ends_with(".png")) return;
    PagesReadAhead& ahead = ReadAheadPages();
    const std::string ready = ReadyFile(this->file);
    {
        const std::lock_guard hold(ahead.lock);
        if (!ahead.isOpeningAhead || ahead.pages.contains(ready)) return;
    }
    if (IsPlainFile(ready)) return;
    opening = std::async(std::launch::async, [file = this->file, width, height] {
        try {
            return PngRows::Open(Archive::ReadPackaged(file).value_or(""), width, height);
        } catch (const std::exception&) {
            return std::unique_ptr<PngRows>();  // opened when it is drawn, and told then
        }
    });
}

Texture::Texture(Bitmap pixels) : Texture({}, pixels.width, pixels.height) {
    levels[0] = std::move(pixels);
}

Texture::~Texture() {
    // The reader is of a type that the header leaves incomplete.
    bandReader.reset();
    std::erase(AllTextures(), this);
    ++destroyedCount;
}

Bitmap& Texture::Edit(PixelRect area) {
    changes = Union(changes, area);
    ++editCount;
    std::fill(levels.begin() + 1, levels.end(), Bitmap());
    return levels[0];
}

Texture& Texture::Grey() {
    if (!IsFile() || colour) return *this;
    if (!grey) {
        grey = std::make_unique<Texture>(file, width, height);
        grey->colour = this;
    }
    return *grey;
}

const Bitmap& Texture::Pixels(int level) {
    return Pixels(level, {0, 0, width >> level, height >> level});
}

const Bitmap& Texture::Pixels(int level, PixelRect area) {
    levelIdleSeconds[level] = 0;
    drawnLevels |= 1u << level;
    if (!IsFile()) return Level(level);
    if (level > 0) MarkSizeBands(level, area);
    if (level == 0 && !colour) {
        if (levels[0].pixels.empty() || IsMadeByArea(0)) MakeArea(0, area);
        return levels[0];
    }
    // Read at full size for this frame anyway, or drawn small from only a few bands of the page:
    // the smaller size is made from the bands that it needs, and not from the whole page.
    const bool isNoneHeld = std::all_of(levels.begin(), levels.begin() + level + 1,
                                        [](const Bitmap& size) { return size.pixels.empty(); });
    if (!colour && isNoneHeld && ((level == 1 && (wantedLevels & 1) != 0) || IsFew(bandsWanted))) {
        const bool isSourceOnly = (wantedLevels & 1) == 0;
        MakeArea(0, {area.x << level, area.y << level, area.width << level, area.height << level});
        // Read only to be halved, the bands are let go soon unless they are drawn.
        if (isSourceOnly) levelIdleSeconds[0] = kSecondsUntilUnload - kSecondsToKeepSource;
    }
    const bool isLargerKept =
        std::any_of(levels.begin(), levels.begin() + level,
                    [](const Bitmap& larger) { return !larger.pixels.empty(); });
    if (colour || IsMadeByArea(level) || (levels[level].pixels.empty() && isLargerKept)) {
        MakeArea(level, area);
        return levels[level];
    }
    return Level(level);
}

void Texture::MakeArea(int level, PixelRect area) {
    Bitmap& pixels = levels[level];
    if (pixels.pixels.empty()) {
        pixels = Bitmap::Blank(width >> level, height >> level);
        madeAreas[level].clear();
        madeByArea |= 1u << level;
    }
    const int left = std::max(area.x, 0);
    const int top = std::max(area.y, 0);
    area = {left, top, std::min(area.x + area.width, pixels.width) - left,
            std::min(area.y + area.height, pixels.height) - top};
    if (area.IsEmpty()) return;
    if (level == 0 && !colour) {
        // A file's colours, read by bands; a file that cannot be is read whole.
        if (MakeBands(area.y, area.y + area.height)) return;
        levels[0] = ReadPage(file, width, height, false);
        madeByArea &= ~1u;
        bandsMade.clear();
        return;
    }
    if (IsAreaMade(level, area)) return;
    if (level > 0) {
        area = HoldSizeBands(level, area);
    } else {
        madeAreas[level].push_back(area);
    }
    if (level == 0) {
        // Only a grey page makes its full size by area, from its colours.
        const bool wasLoaded = !colour->levels[0].pixels.empty();
        if (!wasLoaded || colour->IsMadeByArea(0)) colour->MakeArea(0, area);
        const Bitmap& source = colour->levels[0];
        // Read only to be made grey, the colours are let go soon unless they are drawn.
        if (!wasLoaded) colour->levelIdleSeconds[0] = kSecondsUntilUnload - kSecondsToKeepSource;
        for (int y = area.y; y < area.y + area.height; ++y) {
            std::transform(source.Row(y) + area.x, source.Row(y) + area.x + area.width,
                           pixels.Row(y) + area.x, Bitmap::Grey);
        }
        return;
    }
    // Halved from the size above, as the whole smaller picture would be.
    if (IsMadeByArea(level - 1) || levels[level - 1].pixels.empty()) {
        MakeArea(level - 1, {area.x * 2, area.y * 2, area.width * 2, area.height * 2});
    }
    const Bitmap& larger = levels[level - 1];
    for (int y = area.y; y < area.y + area.height; ++y) {
        Bitmap::HalveRows(larger.Row(y * 2) + area.x * 2, larger.Row(y * 2 + 1) + area.x * 2,
                          pixels.Row(y) + area.x, area.width);
    }
}

bool Texture::MakeBands(int firstRow, int endRow) {
    const std::size_t bands = BandOf(height - 1) + 1;
    if (bandsMade.empty() && !TakeAreasAhead()) {
        if (!OpenBands()) return false;
        bandsMade.assign(bands, false);
        bandsDrawn.assign(bands, false);
        bandIdleSeconds.assign(bands, 0.f);
    }
    bandsWanted.resize(bands);
    for (int band = BandOf(firstRow); band <= BandOf(endRow - 1); ++band) bandsWanted[band] = true;
    // Before it reads its own, a new scene lets go of what the old one drew here and it does not.
    if (std::exchange(isSettlingBands, false)) {
        for (std::size_t band = 0; band < bands; ++band) {
            if (bandsMade[band] && !bandsWanted[band]) GiveBackBand(band);
        }
    }
    bool isAllMade = true;
    for (int band = BandOf(firstRow); band <= BandOf(endRow - 1); ++band) {
        isAllMade &= bandsMade[band];
        bandsDrawn[band] = true;
    }
    if (isAllMade) return true;
    if (TakeAreasAhead() &&
        std::all_of(bandsMade.begin() + BandOf(firstRow),
                    bandsMade.begin() + BandOf(endRow - 1) + 1, std::identity{})) {
        return true;
    }
    // Read here alone, and not with the frame's other pages.
    const CostScope cost("reading the pictures");
    if (!bandReader && !OpenBands()) return false;
    if (ReadBands()) return true;
    Log::Error("Render", "The picture " + file + " is broken: build the game again");
    return false;
}

bool Texture::ReadBands() {
    readerIdleSeconds = 0;
    // Every band that this frame draws and that is not read yet, in one pass down the page.
    const std::size_t bands = bandsMade.size();
    for (std::size_t band = 0; band < bands;) {
        if (!bandsWanted[band] || bandsMade[band]) {
            ++band;
            continue;
        }
        const std::size_t first = band;
        while (band < bands && bandsWanted[band] && !bandsMade[band]) bandsMade[band++] = true;
        const int top = static_cast<int>(first) * kRowsPerBand;
        if (!bandReader->Read(top, static_cast<int>(band) * kRowsPerBand, levels[0])) {
            bandReader.reset();
            return false;
        }
    }
    // With every band read, the packed picture waits in the file until a band is given back.
    if (std::ranges::all_of(bandsMade, [](bool made) { return made; })) bandReader.reset();
    return true;
}

std::size_t Texture::UnreadBands() const {
    if (!IsFile() || colour || bandsWanted.empty()) return 0;
    const bool isByBands = IsMadeByArea(0) && !bandsMade.empty();
    // As `Pixels` would take it up: the full size drawn, or a smaller one from a few bands.
    const bool isStarting =
        levels[0].pixels.empty() && ((wantedLevels & 1) != 0 || IsFew(bandsWanted));
    if (!isByBands && !isStarting) return 0;
    std::size_t count = 0;
    for (std::size_t band = 0; band < bandsWanted.size(); ++band) {
        count += bandsWanted[band] && (bandsMade.empty() || !bandsMade[band]);
    }
    return count;
}

std::size_t Texture::BandsToRead() {
    std::size_t count = UnreadBands();
    if (count == 0) return 0;
    if (TakeAreasAhead()) count = UnreadBands();
    readerIdleSeconds = 0;
    if (levels[0].pixels.empty()) {
        levels[0] = Bitmap::Blank(width, height);
        madeAreas[0].clear();
        madeByArea |= 1u;
        // Read only to be halved, the bands are let go soon unless they are drawn.
        if ((wantedLevels & 1) == 0)
            levelIdleSeconds[0] = kSecondsUntilUnload - kSecondsToKeepSource;
    }
    if (bandsMade.empty()) {
        if (!OpenBands()) {
            ForgetLevel(0);
            return 0;
        }
        bandsMade.assign(bandsWanted.size(), false);
        bandsDrawn.assign(bandsWanted.size(), false);
        bandIdleSeconds.assign(bandsWanted.size(), 0.f);
    }
    // Before it reads its own, a new scene lets go of what the old one drew here and it does not.
    if (std::exchange(isSettlingBands, false)) {
        for (std::size_t band = 0; band < bandsMade.size(); ++band) {
            if (bandsMade[band] && !bandsWanted[band]) GiveBackBand(band);
        }
    }
    if (count == 0) return 0;
    if (!bandReader && !OpenBands()) return 0;
    return count;
}

bool Texture::IsReadWholeSmall() const {
    // As `Level` would read it: drawn only small, from more than a few bands, and not held.
    if (!IsFile() || colour || wantedLevels == 0 || (wantedLevels & 1) != 0) return false;
    const int smallest = std::countr_zero(wantedLevels);
    return std::all_of(levels.begin(), levels.begin() + smallest + 1,
                       [](const Bitmap& size) { return size.pixels.empty(); }) &&
           !IsFew(bandsWanted);
}

Texture::Reads Texture::ReadWantedBands(std::size_t mostRows) {
    struct Reading {
        Texture* texture;
        std::size_t rows;
        bool isWhole;
        std::string bytes;
        std::optional<Bitmap> page;  ///< of a page read whole, halved once
        std::optional<Bitmap> smaller;
        /// Of a page that can be read from any start, the rows of one start that this reading
        /// takes; of another page, none, and it reads every band wanted.
        int firstRow = 0;
        int endRow = 0;
        /// Of a page read whole small from its starts, the reader that halves those rows.
        PngRows* halving = nullptr;
        bool isRead = false;
    };
    std::vector<Reading> readings;
    std::vector<std::unique_ptr<PngRows>> halvingReaders;
    bool isAllRead = true;
    auto rowsTaken = [&] {
        std::size_t rows = 0;
        for (const Reading& reading : readings) rows += reading.rows;
        return rows;
    };
    for (Texture* texture : AllTextures()) {
        // Past the rows allowed, the pages left wait for the next frame.
        if (mostRows > 0 && rowsTaken() >= mostRows) {
            isAllRead &= !texture->IsReadWholeSmall() && texture->UnreadBands() == 0;
            continue;
        }
        // Read ahead at full size for a screen that draws it small, it is made small from that
        // by area, as a page that is held at a larger size is.
        if (texture->IsReadWholeSmall() && texture->TakeAreasAhead()) continue;
        if (texture->IsReadWholeSmall()) {
            std::string bytes = Archive::ReadPackaged(texture->file).value_or("");
            if (!texture->ReadSmallFromStarts(bytes, halvingReaders)) {
                readings.push_back({texture,
                                    static_cast<std::size_t>(texture->height),
                                    true,
                                    std::move(bytes),
                                    {},
                                    {}});
                continue;
            }
            // Cut at every start, so that the page is halved on all the threads.
            PngRows& reader = *halvingReaders.back();
            for (int first = 0; first < texture->height; first += reader.RowsPerStart()) {
                const int end = std::min(texture->height, first + reader.RowsPerStart());
                readings.push_back({texture,
                                    static_cast<std::size_t>(end - first),
                                    false,
                                    {},
                                    {},
                                    {},
                                    first,
                                    end,
                                    &reader});
            }
        } else if (mostRows == 0 && (texture->wantedLevels & 1) != 0 &&
                   texture->UnreadBands() > 0 && texture->TakeReadAhead()) {
            continue;  // read before the first frame
        } else if (const std::size_t bands = texture->BandsToRead()) {
            if (!texture->bandReader->IsReadFromStarts()) {
                readings.push_back({texture, bands * kRowsPerBand, false, {}, {}, {}});
                continue;
            }
            // Cut at every start, so that one page's bands are shared out among the threads.
            const int rowsPerStart = texture->bandReader->RowsPerStart();
            std::size_t taken = rowsTaken();
            for (std::size_t band = 0; band < texture->bandsMade.size(); ++band) {
                if (!texture->bandsWanted[band] || texture->bandsMade[band]) continue;
                if (mostRows > 0 && taken >= mostRows) {
                    isAllRead = false;
                    break;
                }
                taken += kRowsPerBand;
                texture->bandsMade[band] = true;
                const int top = static_cast<int>(band) * kRowsPerBand;
                const int bottom = std::min(texture->height, top + kRowsPerBand);
                for (int first = top; first < bottom;) {
                    const int end = std::min(bottom, (first / rowsPerStart + 1) * rowsPerStart);
                    // Rows that go on from the last reading, from no start of their own, join it.
                    Reading* last = readings.empty() ? nullptr : &readings.back();
                    if (last && last->texture == texture && last->endRow == first &&
                        first % rowsPerStart != 0) {
                        last->endRow = end;
                        last->rows += end - first;
                    } else {
                        readings.push_back({texture,
                                            static_cast<std::size_t>(end - first),
                                            false,
                                            {},
                                            {},
                                            {},
                                            first,
                                            end});
                    }
                    first = end;
                }
            }
        }
    }
    if (readings.empty()) return {0, isAllRead};
    // The longest first, so that the threads finish together.
    std::ranges::stable_sort(readings, std::greater{}, &Reading::rows);
    std::atomic<std::size_t> next = 0;
    Workers::RunEverywhere(
        [&] {
            for (std::size_t i; (i = next++) < readings.size();) {
                Reading& reading = readings[i];
                Texture& texture = *reading.texture;
                if (reading.halving) {
                    // Rows of their own, halved, and halved again when only that size is drawn.
                    reading.isRead = reading.halving->ReadHalved(reading.firstRow, reading.endRow,
                                                                 texture.levels[1]);
                    Bitmap& smaller = texture.levels[2];
                    const bool isQuartered = (texture.wantedLevels & 2) == 0;
                    for (int y = reading.firstRow / 4;
                         reading.isRead && isQuartered &&
                         y < std::min(reading.endRow / 4, smaller.height);
                         ++y) {
                        Bitmap::HalveRows(texture.levels[1].Row(y * 2),
                                          texture.levels[1].Row(y * 2 + 1), smaller.Row(y),
                                          smaller.width);
                    }
                    continue;
                }
                if (reading.endRow > reading.firstRow) {
                    // Rows of their own: nothing else that this reading touches is shared.
                    reading.isRead = texture.bandReader->Read(reading.firstRow, reading.endRow,
                                                              texture.levels[0]);
                    continue;
                }
                if (!reading.isWhole) {
                    reading.isRead = texture.ReadBands();
                    continue;
                }
                reading.page = DecodePage(reading.bytes, texture.width, texture.height, true);
                if (reading.page && (texture.wantedLevels & 2) == 0) {
                    reading.smaller = reading.page->Halved();
                }
            }
        },
        static_cast<int>(readings.size()));
    std::vector<Texture*> setAside;
    for (Reading& reading : readings) {
        Texture& texture = *reading.texture;
        if (reading.isWhole) {
            texture.levels[1] =
                reading.page ? std::move(*reading.page)
                             : MissingPage(texture.file, texture.width / 2, texture.height / 2);
            // Read only to be halved, the larger size is let go soon unless it is drawn.
            if ((texture.wantedLevels & 2) == 0) {
                texture.levels[2] =
                    reading.smaller ? std::move(*reading.smaller) : texture.levels[1].Halved();
                texture.levelIdleSeconds[1] = kSecondsUntilUnload - kSecondsToKeepSource;
            }
            continue;
        }
        if (reading.halving) {
            // A page that broke in one reading is set aside once, however many it was cut into.
            if (reading.isRead || std::ranges::find(setAside, &texture) != setAside.end()) continue;
            setAside.push_back(&texture);
            texture.levels[1] = MissingPage(texture.file, texture.width / 2, texture.height / 2);
            if ((texture.wantedLevels & 2) == 0) texture.levels[2] = texture.levels[1].Halved();
            continue;
        }
        // A page that broke in one reading is read whole once, however many it was cut into.
        if (texture.bandsMade.empty()) continue;
        if (reading.isRead) {
            // With every band read, the packed picture waits in the file until a band is given
            // back.
            if (texture.bandReader && std::ranges::all_of(texture.bandsMade, std::identity{})) {
                texture.bandReader.reset();
            }
            continue;
        }
        Log::Error("Render", "The picture " + texture.file + " is broken: build the game again");
        texture.bandReader.reset();
        texture.levels[0] = ReadPage(texture.file, texture.width, texture.height, false);
        texture.madeByArea &= ~1u;
        texture.bandsMade.clear();
    }
    return {rowsTaken(), isAllRead};
}

bool Texture::ReadSmallFromStarts(std::string_view bytes,
                                  std::vector<std::unique_ptr<PngRows>>& readers) {
    auto reader = PngRows::Open(bytes, width, height);
    // Pairs of rows, and pairs of those, each within a start.
    if (!reader || !reader->IsReadFromStarts() || reader->RowsPerStart() % 4 != 0) return false;
    levels[1] = Bitmap::Blank(width / 2, height / 2);
    // Read only to be halved, the larger size is let go soon unless it is drawn.
    if ((wantedLevels & 2) == 0) {
        levels[2] = Bitmap::Blank(width / 4, height / 4);
        levelIdleSeconds[1] = kSecondsUntilUnload - kSecondsToKeepSource;
    }
    readers.push_back(std::move(reader));
    return true;
}

bool Texture::OpenBands() {
    readerIdleSeconds = 0;
    if (opening.valid()) {
        bandReader = opening.get();
        if (bandReader) return true;
    }
    // The pages of the first picture are baked ready to draw too, beside their PNG, which stays for
    // when that file is broken.
    if (file.ends_with(".png")) {
        bandReader = PngRows::OpenReady(ReadyFile(file), width, height);
        if (bandReader) return true;
    }
    bandReader = PngRows::Open(Archive::ReadPackaged(file).value_or(""), width, height);
    return bandReader != nullptr;
}

void Texture::AgeBands(float seconds, float unloadSeconds) {
    for (std::size_t band = 0; band < bandsMade.size(); ++band) {
        if (!bandsMade[band]) continue;
        bandIdleSeconds[band] = bandsDrawn[band] ? 0 : bandIdleSeconds[band] + seconds;
        if (bandIdleSeconds[band] >= unloadSeconds) GiveBackBand(band);
    }
    std::fill(bandsDrawn.begin(), bandsDrawn.end(), false);
}

void Texture::GiveBackBand(std::size_t band) {
    bandsMade[band] = false;
    const int top = static_cast<int>(band) * kRowsPerBand;
    GiveBackRows(levels[0], top, std::min(height, top + kRowsPerBand));
}

void Texture::MarkSizeBands(int level, PixelRect area) {
    std::vector<uint8_t>& drawn = sizeBands[level - 1].drawn;
    const int rows = height >> level;
    const int top = std::max(0, area.y);
    const int bottom = std::min(rows, area.y + area.height);
    if (top >= bottom) return;
    const auto last = static_cast<std::size_t>(BandOf(bottom - 1));
    if (drawn.size() <= last) drawn.resize(BandOf(rows - 1) + 1);
    std::fill(drawn.begin() + BandOf(top), drawn.begin() + static_cast<std::ptrdiff_t>(last) + 1,
              uint8_t{1});
}

void Texture::AgeSizeBands(int level, float seconds, float unloadSeconds) {
    SizeBands& bands = sizeBands[level - 1];
    const Bitmap& pixels = levels[level];
    if (pixels.pixels.empty()) return;
    const std::size_t count = BandOf(pixels.height - 1) + 1;
    // Met anew, a size may hold something in every band.
    if (bands.held != pixels.pixels.data()) {
        bands.held = pixels.pixels.data();
        bands.wasWhole = !IsMadeByArea(level);
        bands.idleSeconds.assign(count, 0.f);
    }
    bands.drawn.resize(count);
    for (std::size_t band = 0; band < count; ++band) {
        float& idle = bands.idleSeconds[band];
        if (bands.drawn[band] != 0) {
            idle = 0;
            continue;
        }
        if (idle < 0) continue;  // given back already
        idle += seconds;
        if (idle >= unloadSeconds) {
            GiveBackSizeBand(level, band);
            idle = -1;
        }
    }
    std::fill(bands.drawn.begin(), bands.drawn.end(), uint8_t{0});
}

PixelRect Texture::HoldSizeBands(int level, PixelRect area) {
    SizeBands& bands = sizeBands[level - 1];
    std::vector<PixelRect>& made = madeAreas[level];
    bool isGivenBack = false;
    if (bands.held == levels[level].pixels.data()) {
        for (int band = BandOf(area.y); band <= BandOf(area.y + area.height - 1); ++band) {
            isGivenBack |= bands.idleSeconds[band] < 0;
            bands.idleSeconds[band] = std::max(bands.idleSeconds[band], 0.f);
        }
    }
    if (!isGivenBack || !bands.wasWhole) {
        made.push_back(area);
        return area;
    }
    // A size that was made whole makes its bands again whole, joined with the rows held around
    // them, so that what is drawn across them is found made in one area, as it was at first.
    const int top = BandOf(area.y) * kRowsPerBand;
    const int bottom =
        std::min(levels[level].height, (BandOf(area.y + area.height - 1) + 1) * kRowsPerBand);
    PixelRect rows{0, top, levels[level].width, bottom - top};
    for (auto held = made.begin(); held != made.end();) {
        const bool isRows = held->x == 0 && held->width == rows.width;
        if (!isRows || held->y > rows.y + rows.height || rows.y > held->y + held->height) {
            ++held;
            continue;
        }
        const int first = std::min(held->y, rows.y);
        rows.height = std::max(held->y + held->height, rows.y + rows.height) - first;
        rows.y = first;
        held = made.erase(held);
    }
    made.push_back(rows);
    lastMadeFound = 0;
    return rows;
}

void Texture::GiveBackSizeBand(int level, std::size_t band) {
    Bitmap& pixels = levels[level];
    const int top = static_cast<int>(band) * kRowsPerBand;
    const int bottom = std::min(pixels.height, top + kRowsPerBand);
    // From now on the size is made by area, of which the band holds none.
    std::vector<PixelRect>& made = madeAreas[level];
    if (!IsMadeByArea(level)) {
        made = {{0, 0, pixels.width, pixels.height}};
        madeByArea |= 1u << level;
    }
    std::vector<PixelRect> kept;
    for (const PixelRect& area : made) {
        const int areaBottom = area.y + area.height;
        if (areaBottom <= top || area.y >= bottom) {
            kept.push_back(area);
            continue;
        }
        if (area.y < top) kept.push_back({area.x, area.y, area.width, top - area.y});
        if (areaBottom > bottom) kept.push_back({area.x, bottom, area.width, areaBottom - bottom});
    }
    made = std::move(kept);
    lastMadeFound = 0;
    GiveBackRows(pixels, top, bottom);
}

bool Texture::IsMadeByArea(int level) const { return (madeByArea >> level & 1) != 0; }

bool Texture::IsFew(const std::vector<bool>& bands) const {
    const auto count = std::ranges::count(bands, true);
    return count > 0 && count * kFewBandsShare <= BandOf(height - 1) + 1;
}

bool Texture::IsAreaMade(int level, PixelRect area) const {
    const std::vector<PixelRect>& made = madeAreas[level];
    const auto holds = [&](const PixelRect& done) {
        return done.x <= area.x && done.y <= area.y && done.x + done.width >= area.x + area.width &&
               done.y + done.height >= area.y + area.height;
    };
    if (lastMadeFound < made.size() && holds(made[lastMadeFound])) return true;
    const auto found = std::ranges::find_if(made, holds);
    if (found == made.end()) return false;
    lastMadeFound = static_cast<std::size_t>(found - made.begin());
    return true;
}

bool Texture::IsHeld(int level, PixelRect area) const {
    for (; level > 0; --level, area = {area.x * 2, area.y * 2, area.width * 2, area.height * 2}) {
        const Bitmap& pixels = levels[level];
        if (pixels.pixels.empty()) continue;
        if (!IsMadeByArea(level)) return true;
        const int left = std::max(area.x, 0);
        const int top = std::max(area.y, 0);
        const PixelRect inside{left, top, std::min(area.x + area.width, pixels.width) - left,
                               std::min(area.y + area.height, pixels.height) - top};
        if (inside.IsEmpty() || IsAreaMade(level, inside)) return true;
    }
    return false;
}

void Texture::ForgetLevel(int level) {
    // What is made from this size, where drawn, is made whole before this goes, or goes with it;
    // but what a few bands of the full size made keeps its areas, and reads bands for another.
    if (level < kSmallestLevel && IsMadeByArea(level + 1)) {
        if (!IsMadeByArea(level)) {
            levels[level + 1] = levels[level].Halved();
            madeAreas[level + 1].clear();
            madeByArea &= ~(1u << (level + 1));
        } else if (level > 0 || !IsFew(bandsMade)) {
            ForgetLevel(level + 1);
        }
    }
    levels[level] = Bitmap();
    madeAreas[level].clear();
    madeByArea &= ~(1u << level);
    levelIdleSeconds[level] = 0;
    if (level > 0) sizeBands[level - 1] = {};
    if (level == 0) {
        bandReader.reset();
        bandsMade.clear();
    }
}

Bitmap& Texture::Level(int level) {
    Bitmap& pixels = levels[level];
    if (!pixels.pixels.empty()) return pixels;
    const bool isLargerKept = level > 0 && !levels[level - 1].pixels.empty();
    if (level == 1 && !isLargerKept && IsFile() && (wantedLevels & 1) == 0) {
        pixels = ReadPage(file, width, height, true);
    } else if (level > 0) {
        pixels = Level(level - 1).Halved();
        if (!isLargerKept) levelIdleSeconds[level - 1] = kSecondsUntilUnload - kSecondsToKeepSource;
    } else if (IsFile()) {
        pixels = ReadPage(file, width, height, false);
    }
    return pixels;
}

PixelRect Texture::TakeChanges() { return std::exchange(changes, {}); }

void Texture::DropPixels() {
    if (!IsFile()) return;
    // A page left idle is let go of on every frame: one that holds nothing is passed over.
    const auto isEmpty = [](const auto& held) { return held.empty(); };
    if (madeByArea == 0 && !bandReader && bandsMade.empty() &&
        std::ranges::all_of(levels, isEmpty, &Bitmap::pixels) &&
        std::ranges::all_of(madeAreas, isEmpty)) {
        return;
    }
    levels = {};
    sizeBands = {};
    for (auto& made : madeAreas) made.clear();
    madeByArea = 0;
    bandReader.reset();
    bandsMade.clear();
}

void Texture::Want(int level, PixelRect area) {
    wantedLevels |= 1u << level;
    // Where the full size is read by bands, the bands that this size will be made from.
    // A smaller size already made there needs no band of it.
    if (!IsFile() || colour || IsHeld(level, area)) return;
    bandsWanted.resize(BandOf(height - 1) + 1);
    const int top = std::max(0, area.y << level);
    const int bottom = std::min(height, (area.y + area.height) << level);
    for (int band = BandOf(top); top < bottom && band <= BandOf(bottom - 1); ++band) {
        bandsWanted[band] = true;
    }
}

void Texture::Age(float seconds) {
    PagesOfAreasAhead().Age(seconds);
    settlingSeconds = std::max(0.f, settlingSeconds - seconds);
    const float pixelSeconds = settlingSeconds > 0 || Scenes::IsLoading()
                                   ? kSecondsUntilUnloadWhileSettling
                                   : kSecondsUntilUnload;
    for (Texture* texture : AllTextures()) {
        if (!texture->IsFile()) continue;
        // What the last frame drew is not idle, however long that frame took.
        const bool isListed = std::exchange(texture->isListed, false);
        texture->idleSeconds = isListed ? 0 : texture->idleSeconds + seconds;
        // Sizes age only while the page is drawn: under an opaque cover it waits as it is.
        unsigned drawn = std::exchange(texture->drawnLevels, 0u);
        // A size made by area from the one above needs that one for the next area it draws.
        for (int level = kSmallestLevel; level > 0; --level) {
            // A file's full size read by bands is let go, and the smaller size read whole.
            const bool isBands = level == 1 && !texture->colour;
            if ((drawn >> level & 1) != 0 && texture->IsMadeByArea(level) &&
                texture->IsMadeByArea(level - 1) && !isBands) {
                drawn |= 1u << (level - 1);
            }
        }
        texture->wantedLevels = 0;
        texture->isSettlingBands = false;
        std::fill(texture->bandsWanted.begin(), texture->bandsWanted.end(), false);
        for (int level = 0; drawn != 0 && level <= kSmallestLevel; ++level) {
            if (drawn >> level & 1) continue;
            texture->levelIdleSeconds[level] += seconds;
            if (texture->levelIdleSeconds[level] >= kSecondsUntilUnload)
                texture->ForgetLevel(level);
        }
        // And so do the bands of a page read by bands: a screen keeps only those that it shows.
        if ((drawn & 1) != 0) texture->AgeBands(seconds, pixelSeconds);
        for (int level = 1; level <= kSmallestLevel; ++level) {
            if ((drawn >> level & 1) != 0) texture->AgeSizeBands(level, seconds, pixelSeconds);
        }
        // The packed picture that the bands not read yet wait in: the bands that a screen shows
        // are read within its first frames.
        if (texture->bandReader) {
            texture->readerIdleSeconds += seconds;
            if (texture->readerIdleSeconds >= kSecondsUntilUnload) texture->bandReader.reset();
        }
        if (texture->idleSeconds >= pixelSeconds) texture->DropPixels();
        if (texture->idleSeconds >= kSecondsUntilUnload) texture->deviceCopy.reset();
    }
}

void Texture::SettleScene() {
    if (!std::exchange(isSceneNew, false)) return;
    settlingSeconds = kSecondsOfSettling;
    for (Texture* texture : AllTextures()) {
        if (!texture->isListed) texture->DropPixels();
        texture->isSettlingBands = !texture->bandsMade.empty();
    }
}

void Texture::DropDeviceCopies() {
    for (Texture* texture : AllTextures()) texture->deviceCopy.reset();
}

unsigned Texture::DestroyedCount() { return destroyedCount; }

}  // namespace corvane::engine
