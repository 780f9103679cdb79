#include "engine/text/GlyphAtlas.h"

#include <algorithm>
#include <cmath>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <tuple>
#include <utility>

#include "engine/support/FrameCosts.h"
#include "engine/support/Heap.h"

namespace corvane::engine {

namespace {

/// The letters fill a square at the top of each page, and the pictures made in code the rows below
/// it, so that neither moves the other: a letter lies on its page as it would with no picture.
constexpr int kPageSize = 1024;
constexpr int kPageHeight = 2 * kPageSize;
constexpr int kGap = 2;
/// Letters are drawn larger than they show: reduced, they stay sharp wherever they land.
constexpr float kOversampling = 1.35f;
constexpr std::array kSizes{16, 23, 32, 45, 64, 90, 128, 180, 256};
constexpr float kGrowthSteps = 4;  ///< per pixel
/// What the finished glyphs may hold between compactions: a campaign's letters at their few sizes
/// take about half of it.
constexpr std::size_t kKeptPictureBytes = std::size_t{12} << 20;
/// A picture's edges are repeated around it, so that it is filtered at them as if it stood alone.
constexpr int kPictureRim = 2;
/// A page's size, by which places on it become fractions.
const Vec2 kPage(kPageSize, kPageHeight);

/// Stamps a smooth disc on every pixel of a shape's edge. Every new letter of an outlined text
/// comes through here, and only vectorised is it cheap. Only this function: built so, the rest of
/// the file draws some letters a shade differently.
__attribute__((optimize("O3"))) Bitmap Grown(const Bitmap& shape, float radius, int margin) {
    Bitmap grown(shape.width + 2 * margin, shape.height + 2 * margin);
    grown.Paste(shape, margin, margin);
    const int side = 2 * margin + 1;
    std::vector<int> disc;
    for (int y = -margin; y <= margin; ++y) {
        for (int x = -margin; x <= margin; ++x) {
            disc.push_back(static_cast<int>((radius - std::hypot(x, y)) * 255));
        }
    }
    auto cover = [&](int x, int y) {
        const bool isInside = x >= 0 && y >= 0 && x < shape.width && y < shape.height;
        return isInside ? static_cast<int>(shape.Row(y)[x] >> 24) : 0;
    };
    for (int y = 0; y < shape.height; ++y) {
        for (int x = 0; x < shape.width; ++x) {
            const int own = cover(x, y);
            const int around =
                cover(x - 1, y) & cover(x + 1, y) & cover(x, y - 1) & cover(x, y + 1);
            if (own == 0 || around == 255) continue;
            for (int row = 0; row < side; ++row) {
                uint32_t* to = grown.Row(y + row) + x;
                const int* reach = disc.data() + row * side;
                // Plain operators: the library's helpers would not be inlined here, nor vectorised.
                for (int i = 0; i < side; ++i) {
                    int level = reach[i] + own;
                    level = level < 0 ? 0 : level;
                    level = level > 255 ? 255 : level;
                    const uint32_t stamp = static_cast<uint32_t>(level) * 0x01010101u;
                    to[i] = to[i] > stamp ? to[i] : stamp;
                }
            }
        }
    }
    return grown;
}

/// The pixels of an area of a page, with the empty rim around the glyph.
Bitmap Cut(Texture& page, const Rect& uv) {
    const Bitmap& from = page.Pixels();
    const int left = static_cast<int>(std::lround(uv.x * kPageSize));
    const int top = static_cast<int>(std::lround(uv.y * kPageHeight));
    Bitmap area(static_cast<int>(std::lround(uv.width * kPageSize)),
                static_cast<int>(std::lround(uv.height * kPageHeight)));
    for (int y = 0; y < area.height; ++y) {
        std::copy_n(from.Row(top + y) + left, area.width, area.Row(y));
    }
    return area;
}

struct Atlas {
    using Key = std::tuple<const Face*, unsigned, int, int>;
    using Spot = std::tuple<const Texture*, float, float>;

    /// The glyph takes in one empty pixel on every side, so that its edges fade out.
    GlyphAtlas::Glyph Add(const Face::Picture& picture) {
        const Vec2 corner = picture.corner - 1.f;
        const Vec2 size(picture.pixels.width + kGap, picture.pixels.height + kGap);
        const auto uv = Place(picture.pixels, kGap / 2);
        if (!uv) return {};
        return {&pages.back(), *uv,
                Rect::FromCorners(corner / picture.pixelSize, (corner + size) / picture.pixelSize)};
    }

    /// The same glyph from an earlier page, without drawing it again.
    GlyphAtlas::Glyph Copy(const GlyphAtlas::Glyph& earlier) {
        if (!earlier.page) return earlier;
        const auto uv = Place(Cut(*earlier.page, earlier.uv), 0);
        if (!uv) return {};
        return {&pages.back(), *uv, earlier.bounds};
    }

    /// True if pixels with a rim of `rim` empty pixels would start a new page.
    bool OpensPage(const Bitmap& pixels, int rim) const {
        const int width = pixels.width + 2 * rim;
        const int height = pixels.height + 2 * rim;
        if (pixels.pixels.empty() || std::max(width, height) > kPageSize) return false;
        if (pages.empty()) return true;
        return (x + width > kPageSize ? bottom : y) + height > kPageSize;
    }

    /// Where pixels with a rim of `rim` empty pixels went, in fractions of the page.
    std::optional<Rect> Place(const Bitmap& pixels, int rim) {
        const int width = pixels.width + 2 * rim;
        const int height = pixels.height + 2 * rim;
        if (pixels.pixels.empty() || std::max(width, height) > kPageSize) return {};
        if (OpensPage(pixels, rim)) {
            OpenPage();
        } else if (x + width > kPageSize) {
            x = 0;
            y = bottom;
        }
        pages.back().Edit({x, y, width, height}).Paste(pixels, x + rim, y + rim);
        const Vec2 place(x, y);
        x += width;
        bottom = std::max(bottom, y + height);
        return Rect::FromCorners(place / kPage, (place + Vec2(width, height)) / kPage);
    }

    /// Where a picture made in code went, beside the pictures before it below the letters of the
    /// newest page; nothing if there is no room left there.
    std::optional<Rect> PlacePicture(const Bitmap& pixels) {
        const int width = pixels.width + 2 * kPictureRim;
        const int height = pixels.height + 2 * kPictureRim;
        if (pages.empty()) OpenPage();
        if (pictureX + width > kPageSize) {
            pictureX = 0;
            pictureBottom = pictureTop;
        }
        const int top = pictureBottom - height;
        if (top < kPageSize) return {};
        pages.back()
            .Edit({pictureX, top, width, height})
            .Paste(pixels, pictureX + kPictureRim, top + kPictureRim, kPictureRim);
        const Vec2 corner(pictureX + kPictureRim, top + kPictureRim);
        pictureX += width;
        pictureTop = std::min(pictureTop, top);
        return Rect::FromCorners(corner / kPage,
                                 (corner + Vec2(pixels.width, pixels.height)) / kPage);
    }

    void OpenPage() {
        pages.emplace_back(TakeCleanPage());
        x = y = bottom = 0;
        pictureX = 0;
        pictureBottom = pictureTop = kPageHeight;
    }

    /// A glyph as the face draws it at a size, reduced and grown. The same letters come back
    /// after every compaction and on every screen that opens again, and drawing them, above all
    /// growing an outline, is most of what a new letter costs; so the pictures outlive the pages.
    const Face::Picture& PictureOf(const Key& key) {
        if (const auto kept = pictures.find(key); kept != pictures.end()) return kept->second;
        if (pictureBytes > kKeptPictureBytes) {
            pictures.clear();
            pictureBytes = 0;
        }
        const auto entry = pictures.try_emplace(key).first;
        const auto& [face, id, size, steps] = key;
        const CostScope cost("draw a glyph");
        Face::Picture& picture = entry->second = face->Render(id, size);
        while (picture.pixelSize >= size * 1.5f) {
            picture = {picture.pixels.Halved(), picture.corner / 2.f, picture.pixelSize / 2};
        }
        if (steps > 0 && !picture.pixels.pixels.empty()) {
            const float radius = steps / kGrowthSteps;
            const int margin = static_cast<int>(std::ceil(radius));
            picture.pixels = Grown(picture.pixels, radius, margin);
            picture.corner -= static_cast<float>(margin);
        }
        pictureBytes += picture.pixels.pixels.size() * sizeof(uint32_t);
        return picture;
    }

    /// A page of empty pixels; the one readied between frames if there is one. Its memory comes
    /// zeroed from the system and is taken up only where letters and pictures are put.
    Bitmap TakeCleanPage() {
        Bitmap page;
        page.width = kPageSize;
        page.height = kPageHeight;
        ReadyCleanPage();
        page.pixels = std::exchange(cleanPage, {});
        page.pixels.resize(static_cast<std::size_t>(kPageSize) * kPageHeight);
        return page;
    }

    /// Sets the next page's memory aside, untouched, so that opening it costs no more than
    /// writing to it.
    void ReadyCleanPage() {
        const auto whole = static_cast<std::size_t>(kPageSize) * kPageHeight;
        if (cleanPage.capacity() < whole) cleanPage.reserve(whole);
    }

    /// Once the texts have been drawn from the clean pages. The memory of an old page becomes the
    /// next clean one, given back to the system until it is written again.
    void LetGoOfOldPages() {
        pagesInUse = std::max<std::size_t>(pages.size(), 1);
        if (!oldPages.empty() && cleanPage.capacity() == 0) {
            cleanPage = std::move(oldPages.front().Edit().pixels);
            Heap::Wipe(cleanPage.data(), cleanPage.size() * sizeof(uint32_t));
            cleanPage.clear();
        }
        oldPages.clear();
        oldGlyphs.clear();
        waiting.clear();
    }

    std::list<Texture> pages;
    std::map<Key, GlyphAtlas::Glyph> glyphs;
    /// The copies on the newest page of glyphs from older ones, by where they were.
    std::map<Spot, GlyphAtlas::Glyph> moved;
    GlyphAtlas::Glyph solid;
    int x = 0;
    int y = 0;
    int bottom = 0;
    /// The shelf of pictures on the newest page, filled from the bottom up, and the top of the
    /// highest picture there.
    int pictureX = 0;
    int pictureBottom = kPageHeight;
    int pictureTop = kPageHeight;
    /// The pictures made in code, with where they are in this generation: on a page, or on a
    /// texture of their own when the newest page had no room left.
    struct Packed {
        Bitmap pixels;
        GlyphAtlas::Glyph glyph;
        unsigned generation = 0;
        std::unique_ptr<Texture> alone;
    };
    std::map<int, Packed> packed;
    int lastPicture = 0;
    /// Pictures that lay on the pages and were dropped, whose room a compaction would give back,
    /// and whether a picture has gone without room.
    int droppedPictures = 0;
    bool isShortOfPictureRoom = false;
    unsigned generation = 0;
    /// How many pages the letters on show needed when they were last drawn afresh.
    std::size_t pagesInUse = 1;
    bool isFresh = false;
    /// What a compaction replaced, to copy glyphs from while the texts are drawn again.
    std::list<Texture> oldPages;
    std::map<Key, GlyphAtlas::Glyph> oldGlyphs;
    /// Glyphs that came when the pages were full and clean ones were due. They wait for the
    /// clean pages rather than open a page of their own that the compaction would throw away.
    std::set<Key> waiting;
    std::map<Key, Face::Picture> pictures;
    std::size_t pictureBytes = 0;
    PixelBuffer cleanPage;
};

const GlyphAtlas::Glyph kNothing;

Atlas& TheAtlas() {
    static auto& atlas = *new Atlas;
    return atlas;
}

}  // namespace

const GlyphAtlas::Glyph& GlyphAtlas::Get(const Face& face, unsigned id, float pixelSize,
                                         float growth) {
    const int size = *std::lower_bound(kSizes.begin(), kSizes.end() - 1, pixelSize * kOversampling);
    const auto steps = static_cast<int>(std::lround(std::min(growth, 0.5f) * size * kGrowthSteps));
    Atlas& atlas = TheAtlas();
    const Atlas::Key key{&face, id, size, steps};
    const auto [entry, isNew] = atlas.glyphs.try_emplace(key);
    if (!isNew) return entry->second;
    if (atlas.waiting.contains(key)) {
        if (!atlas.isFresh) {
            atlas.glyphs.erase(entry);
            return kNothing;
        }
        entry->second = atlas.Add(atlas.PictureOf(key));
        atlas.waiting.erase(key);
        return entry->second;
    }
    if (const auto earlier = atlas.oldGlyphs.find(key); earlier != atlas.oldGlyphs.end()) {
        return entry->second = atlas.Copy(earlier->second);
    }

    const Face::Picture& picture = atlas.PictureOf(key);
    if (!atlas.isFresh && atlas.pages.size() >= atlas.pagesInUse &&
        atlas.OpensPage(picture.pixels, kGap / 2)) {
        atlas.glyphs.erase(entry);
        atlas.waiting.insert(key);
        return kNothing;
    }
    return entry->second = atlas.Add(picture);
}

int GlyphAtlas::PageOf(const Texture* texture) {
    int number = 0;
    for (const Texture& page : TheAtlas().pages) {
        if (&page == texture) return number;
        ++number;
    }
    return -1;
}

GlyphAtlas::Glyph GlyphAtlas::OnNewestPage(const Glyph& glyph) {
    Atlas& atlas = TheAtlas();
    if (PageOf(glyph.page) < 0 || glyph.page == &atlas.pages.back()) return glyph;
    Glyph& copy = atlas.moved[{glyph.page, glyph.uv.x, glyph.uv.y}];
    if (copy.page == &atlas.pages.back()) return copy;
    const Bitmap pixels = Cut(*glyph.page, glyph.uv);
    // A copy never opens a page: the letters would only be split again on the next one.
    if (pixels.pixels.empty() || atlas.OpensPage(pixels, 0)) return glyph;
    const auto place = atlas.Place(pixels, 0);
    if (!place) return glyph;
    copy = {&atlas.pages.back(), *place, glyph.bounds};
    return copy;
}

const GlyphAtlas::Glyph& GlyphAtlas::Solid() {
    Glyph& solid = TheAtlas().solid;
    if (!solid.page) {
        solid = TheAtlas().Add({Bitmap(4, 4, 0xffffffff), {0, 0}});
        solid.uv = Rect::Around(solid.uv.Center(), {0, 0});
    }
    return solid;
}

int GlyphAtlas::AddPicture(Bitmap pixels) {
    Atlas& atlas = TheAtlas();
    const int picture = ++atlas.lastPicture;
    // Placed when it is first drawn, and again after each compaction.
    atlas.packed[picture] = {std::move(pixels), {}, atlas.generation - 1};
    return picture;
}

const GlyphAtlas::Glyph& GlyphAtlas::Picture(int picture) {
    Atlas& atlas = TheAtlas();
    const auto found = atlas.packed.find(picture);
    if (found == atlas.packed.end()) return kNothing;
    Atlas::Packed& packed = found->second;
    if (packed.generation != atlas.generation) {
        packed.generation = atlas.generation;
        if (const auto uv = atlas.PlacePicture(packed.pixels)) {
            packed.glyph = {&atlas.pages.back(), *uv, {}};
            packed.alone.reset();
        } else {
            atlas.isShortOfPictureRoom = true;
            if (!packed.alone) packed.alone = std::make_unique<Texture>(Bitmap(packed.pixels));
            packed.glyph = {packed.alone.get(), {0, 0, 1, 1}, {}};
        }
    }
    return packed.glyph;
}

void GlyphAtlas::DropPicture(int picture) {
    Atlas& atlas = TheAtlas();
    const auto found = atlas.packed.find(picture);
    if (found == atlas.packed.end()) return;
    const Atlas::Packed& packed = found->second;
    atlas.droppedPictures += packed.generation == atlas.generation && !packed.alone;
    atlas.packed.erase(found);
}

unsigned GlyphAtlas::Generation() { return TheAtlas().generation; }

bool GlyphAtlas::Compact() {
    Atlas& atlas = TheAtlas();
    const bool isPictureRoomToGain = atlas.isShortOfPictureRoom && atlas.droppedPictures > 0;
    if (atlas.pages.size() <= atlas.pagesInUse && atlas.waiting.empty() && !isPictureRoomToGain) {
        return false;
    }
    Atlas fresh{.generation = atlas.generation + 1, .isFresh = true};
    fresh.oldPages = std::move(atlas.pages);
    fresh.oldGlyphs = std::move(atlas.glyphs);
    fresh.waiting = std::move(atlas.waiting);
    fresh.cleanPage = std::move(atlas.cleanPage);
    fresh.pictures = std::move(atlas.pictures);
    fresh.pictureBytes = atlas.pictureBytes;
    fresh.packed = std::move(atlas.packed);
    fresh.lastPicture = atlas.lastPicture;
    atlas = std::move(fresh);
    return true;
}

void GlyphAtlas::Tidy() {
    Atlas& atlas = TheAtlas();
    if (std::exchange(atlas.isFresh, false)) atlas.LetGoOfOldPages();
    atlas.ReadyCleanPage();
}

}  // namespace corvane::engine
