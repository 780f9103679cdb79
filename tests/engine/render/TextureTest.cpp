#include <future>
#include <thread>

#include "engine/render/PngRows.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scenes.h"
#include "engine/support/Archive.h"
#include "engine/support/Files.h"
#include "engine/support/Paths.h"
#include "support/Scene.h"

namespace corvane::test {
namespace {

constexpr int kSide = 8;

/// A page on disk, as the baker writes one.
std::string WritePage(const std::string& name, uint32_t color) {
    std::string file = Paths::Data() + "/" + name;
    EXPECT_TRUE(WriteFile(file, Bitmap(kSide, kSide, color).EncodePng()));
    return file;
}

/// What a renderer does with a page in one frame.
void Draw(Texture& page, int level) {
    page.MarkUsed();
    page.Pixels(level);
}

TEST(Texture, ReadsAHalvedPageAsTheWholeWouldGiveIt) {
    Bitmap picture(37, 21);  // odd sides lose their last row and column
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const uint32_t alpha = (x * 40 + y * 13) % 256;
            picture.Row(y)[x] = alpha << 24 | ((x * 7) % (alpha + 1)) << 16 | (y % (alpha + 1));
        }
    }
    const std::string bytes = picture.EncodePng();
    for (bool isGrey : {false, true}) {
        Bitmap whole = *Bitmap::Decode(bytes);
        if (isGrey) whole.MakeGrey();
        const Bitmap expected = whole.Halved();
        const std::optional<Bitmap> half = Bitmap::DecodeHalved(bytes, isGrey);
        ASSERT_TRUE(half);
        EXPECT_EQ(std::pair(half->width, half->height), std::pair(18, 10));
        EXPECT_TRUE(half->pixels == expected.pixels) << isGrey;
    }
    EXPECT_FALSE(Bitmap::DecodeHalved(bytes.substr(0, bytes.size() / 2)));
    EXPECT_FALSE(Bitmap::DecodeHalved("not a picture"));
}

TEST(Texture, MakesGreyPagesAndSmallerSizesOnlyWhereDrawnAsTheWholePictureWouldBe) {
    Bitmap picture(64, 48);
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            picture.Row(y)[x] =
                0xff000000 | (x * 37 % 256) << 16 | (y * 53 % 256) << 8 | (x * y % 256);
        }
    }
    const std::string bytes = picture.EncodePng();
    const std::string file = Paths::Data() + "/areas.png";
    ASSERT_TRUE(WriteFile(file, bytes));
    for (const bool isGrey : {true, false}) {
        Bitmap whole = *Bitmap::Decode(bytes);
        if (isGrey) whole.MakeGrey();
        const std::array<Bitmap, 3> expected{whole, whole.Halved(), whole.Halved().Halved()};
        Texture page(file, picture.width, picture.height);
        Texture& drawn = isGrey ? page.Grey() : page;
        if (!isGrey) drawn.Pixels(0);  // held at full size, so the smaller ones are made from it
        for (const PixelRect& area : {PixelRect{8, 4, 12, 10}, PixelRect{30, 20, 40, 40}}) {
            for (int level = 0; level <= Texture::kSmallestLevel; ++level) {
                const PixelRect sized{area.x >> level, area.y >> level, area.width >> level,
                                      area.height >> level};
                const Bitmap& made = drawn.Pixels(level, sized);
                const Bitmap& wanted = expected[level];
                ASSERT_EQ(std::pair(made.width, made.height),
                          std::pair(wanted.width, wanted.height));
                for (int y = sized.y; y < std::min(sized.y + sized.height, made.height); ++y) {
                    for (int x = sized.x; x < std::min(sized.x + sized.width, made.width); ++x) {
                        ASSERT_EQ(made.Row(y)[x], wanted.Row(y)[x])
                            << isGrey << " " << level << " " << x << "," << y;
                    }
                }
            }
        }
        EXPECT_EQ(drawn.Pixels(1, {0, 0, 1, 1}).Row(22)[1], 0u) << "nothing was drawn there";
        // Once the full size goes, the smaller one is made whole from it and keeps being drawn.
        drawn.Pixels(1, {0, 0, 1, 1});
        for (int second = 0; second < 10; ++second) {
            Texture::Age(1);
            drawn.MarkUsed();
            drawn.Pixels(1, {0, 0, 1, 1});
        }
        // Nor is the page read again and again to make what was already made.
        EXPECT_FALSE(page.IsLoaded()) << isGrey;
        if (!isGrey) {
            EXPECT_EQ(page.Pixels(1, {0, 0, 1, 1}).Row(22)[1], expected[1].Row(22)[1]);
        }
    }
}

TEST(Texture, ReadsATallPageOnlyInTheBandsThatAreDrawn) {
    Bitmap picture(1024, 1000);  // a row fills a page of memory
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            picture.Row(y)[x] = 0xff000000 | (x * 37 % 256) << 16 | (y % 256) << 8 | (x ^ y) % 256;
        }
    }
    // Written as other writers write a PNG, and as the baker writes a page.
    for (const bool isFromStarts : {false, true}) {
        const std::string bytes = isFromStarts ? PngRows::Write(picture) : picture.EncodePng();
        const Bitmap whole = *Bitmap::Decode(bytes);
        const std::string file = Paths::Data() + "/tall.png";
        ASSERT_TRUE(WriteFile(file, bytes));
        Texture page(file, picture.width, picture.height);
        auto rowIs = [&](const Bitmap& made, int y, bool isRead) {
            for (int x = 0; x < made.width; ++x) {
                if (made.Row(y)[x] != (isRead ? whole.Row(y)[x] : 0u)) return false;
            }
            return true;
        };
        // One frame draws two places far apart, the lower one first; a smaller size reaches a
        // third.
        page.Want(0, {5, 900, 10, 20});
        page.Want(0, {5, 100, 10, 20});
        page.Want(1, {0, 300, 4, 4});
        const Bitmap& made = page.Pixels(0, {5, 900, 10, 20});
        EXPECT_TRUE(rowIs(made, 905, true));
        EXPECT_TRUE(rowIs(made, 110, true)) << "wanted in the same frame, read in the same pass";
        EXPECT_TRUE(rowIs(made, 601, true)) << "the rows a smaller size is made from";
        EXPECT_TRUE(rowIs(made, 400, false));
        EXPECT_TRUE(rowIs(made, 0, false));
        // Later frames read what they add, above or below what is read.
        EXPECT_TRUE(rowIs(page.Pixels(0, {0, 20, 1, 1}), 20, true));
        // A band that goes undrawn for long is given back, and read again when it is drawn again.
        for (int second = 0; second < 5; ++second) {
            page.MarkUsed();
            page.Pixels(0, {5, 900, 10, 20});
            Texture::Age(1);
        }
        EXPECT_TRUE(rowIs(page.Pixels(0, {5, 900, 10, 20}), 110, false));
        EXPECT_TRUE(rowIs(page.Pixels(0, {0, 110, 1, 1}), 110, true));
        EXPECT_TRUE(page.Pixels(0).pixels == whole.pixels);
        // The first frame of a new scene lets go of the bands that it does not draw, before it
        // reads.
        Scenes::Changed().Invoke("Old", "New");
        Texture::Age(kFrameSeconds);
        page.MarkUsed();
        Texture::SettleScene();
        page.Want(0, {5, 900, 10, 20});
        EXPECT_TRUE(rowIs(page.Pixels(0, {5, 900, 10, 20}), 905, true));
        EXPECT_TRUE(rowIs(page.Pixels(0, {5, 900, 10, 20}), 110, false));
    }
}

TEST(Texture, DrawsASmallSpriteOfABigPageFromTheBandsUnderItAlone) {
    Bitmap picture(1024, 1000);  // a row fills a page of memory
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            picture.Row(y)[x] = 0xff000000 | (x * 29 % 256) << 16 | (y % 256) << 8 | (x + y) % 256;
        }
    }
    // Written as other writers write a PNG, and as the baker writes a page.
    for (const bool isFromStarts : {false, true}) {
        const std::string bytes = isFromStarts ? PngRows::Write(picture) : picture.EncodePng();
        const Bitmap whole = *Bitmap::Decode(bytes);
        const Bitmap quarter = whole.Halved().Halved();
        const std::string file = Paths::Data() + "/sprites.png";
        ASSERT_TRUE(WriteFile(file, bytes));
        Texture page(file, picture.width, picture.height);
        const PixelRect sprite{10, 200, 4, 4};
        auto frame = [&](const std::vector<std::pair<int, PixelRect>>& drawn) {
            page.MarkUsed();
            for (const auto& [level, area] : drawn) page.Want(level, area);
            Texture::ReadWantedBands();  // as the rasteriser does, before it reads any texel
        };

        frame({{2, sprite}});
        EXPECT_EQ(page.Pixels(2, sprite).Row(201)[11], quarter.Row(201)[11]);
        Texture::Age(1.5f);
        EXPECT_FALSE(page.IsLoaded()) << "the full size, read only to be halved, goes soon";

        // The full size drawn elsewhere reads nothing for the sprite, which is made already.
        frame({{0, {0, 0, 8, 8}}, {2, sprite}});
        const Bitmap& full = page.Pixels(0, {0, 0, 8, 8});
        EXPECT_EQ(full.Row(3)[5], whole.Row(3)[5]);
        EXPECT_EQ(full.Row(805)[42], 0u) << "a band read again for what is made already";
        EXPECT_EQ(page.Pixels(2, sprite).Row(202)[12], quarter.Row(202)[12]);

        // Drawn small over most of its bands, a page is read whole at half its size.
        Texture most(file, picture.width, picture.height);
        most.MarkUsed();
        most.Want(2, {0, 0, quarter.width, quarter.height});
        Texture::ReadWantedBands();
        EXPECT_TRUE(most.Pixels(2).pixels == quarter.pixels);
        EXPECT_FALSE(most.IsLoaded());
    }
}

TEST(Texture, KeepsOnlyTheBandsOfASmallerSizeThatGoOnBeingDrawn) {
    Bitmap picture(1024, 1000);
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            picture.Row(y)[x] = 0xff000000 | (x * 23 % 256) << 16 | (y % 256) << 8 | (x ^ y) % 256;
        }
    }
    const std::string bytes = PngRows::Write(picture);
    const Bitmap whole = *Bitmap::Decode(bytes);
    const std::array<Bitmap, 3> expected{whole, whole.Halved(), whole.Halved().Halved()};
    const std::string file = Paths::Data() + "/shrinking.png";
    ASSERT_TRUE(WriteFile(file, bytes));
    // Read whole at half its size, or made by area from the full size that is drawn too.
    for (const bool isHeldLarge : {false, true}) {
        const int level = isHeldLarge ? 2 : 1;
        const Bitmap& wanted = expected[level];
        const PixelRect sprite{10, 20, 30, 8};
        // Within whole pages of memory, wherever the rows begin.
        const PixelRect far{0, wanted.height - 60, wanted.width, 40};
        Texture page(file, picture.width, picture.height);
        auto frame = [&](const std::vector<PixelRect>& drawn) {
            page.MarkUsed();
            if (isHeldLarge) page.Want(0, {0, 0, 8, 8});
            for (const PixelRect& area : drawn) page.Want(level, area);
            Texture::ReadWantedBands();
            if (isHeldLarge) page.Pixels(0, {0, 0, 8, 8});
            for (const PixelRect& area : drawn) page.Pixels(level, area);
        };
        auto rowIs = [&](int y, bool isHeld) {
            const Bitmap& made = page.Pixels(level, {0, 0, 1, 1});
            for (int x = 0; x < made.width; ++x) {
                if (made.Row(y)[x] != (isHeld ? wanted.Row(y)[x] : 0u)) return false;
            }
            return true;
        };
        frame({{0, 0, wanted.width, wanted.height}});
        EXPECT_TRUE(rowIs(far.y + 20, true)) << level;
        // Only the sprite is drawn for long: the rest goes, and comes back as it was when drawn.
        for (int second = 0; second < 5; ++second) {
            frame({sprite});
            Texture::Age(1);
        }
        EXPECT_TRUE(rowIs(sprite.y + 4, true)) << level;
        EXPECT_FALSE(rowIs(far.y + 20, true)) << level;
        frame({sprite, far});
        for (const int y : {sprite.y + 4, far.y, far.y + 20, far.y + far.height - 1}) {
            EXPECT_TRUE(rowIs(y, true)) << level << " " << y;
        }
        frame({{0, 0, wanted.width, wanted.height}});
        EXPECT_TRUE(page.Pixels(level, {0, 0, 1, 1}).pixels == wanted.pixels) << level;
    }
}

TEST(Texture, ReadsWhatMayWaitAFewBandsAFrameUntilAllIsRead) {
    Bitmap picture(256, 320);  // ten bands
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            picture.Row(y)[x] = 0xff000000 | (x * 13 % 256) << 16 | (y % 256) << 8 | (x ^ y) % 256;
        }
    }
    const std::string file = Paths::Data() + "/waiting.png";
    ASSERT_TRUE(WriteFile(file, PngRows::Write(picture)));
    const Bitmap whole = *Bitmap::Decode(PngRows::Write(picture));
    Texture page(file, picture.width, picture.height);
    page.MarkUsed();
    page.Want(0, {0, 0, picture.width, picture.height});
    std::vector<std::size_t> rows;
    for (Texture::Reads reads{1, false}; reads.rows > 0 || !reads.isAllRead;) {
        reads = Texture::ReadWantedBands(96);
        rows.push_back(reads.rows);
        ASSERT_LT(rows.size(), 10u);
    }
    EXPECT_EQ(rows, (std::vector<std::size_t>{96, 96, 96, 32, 0}));
    // Everything was read by then: drawing it reads nothing more, and it is the whole picture.
    EXPECT_TRUE(page.Pixels(0, {0, 0, picture.width, picture.height}).pixels == whole.pixels);
}

TEST(Texture, SetsAsideAPageBrokenDeepInItsRowsHoweverItIsRead) {
    Bitmap picture(64, 20 * PngRows::kRowsPerStart);
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) picture.Row(y)[x] = 0xff000000 | (x * y % 256);
    }
    std::string bytes = PngRows::Write(picture);
    // Garbled in the packed rows of the lower half.
    const std::size_t data = bytes.find("IDAT") + 4;
    const std::size_t length = bytes.find("IEND") - 8 - data;
    for (std::size_t at = data + length * 3 / 4; at < data + length * 3 / 4 + 64; ++at) {
        bytes[at] = static_cast<char>(0xf0);
    }
    const std::string file = Paths::Data() + "/broken.png";
    ASSERT_TRUE(WriteFile(file, bytes));
    // A few bands at full size, on both sides of the damage, or the whole page drawn small.
    for (const int level : {0, 2}) {
        Texture page(file, picture.width, picture.height);
        page.MarkUsed();
        const PixelRect drawn{0, 0, picture.width >> level, picture.height >> level};
        page.Want(level, level == 0 ? PixelRect{0, 10, 4, 4} : drawn);
        if (level == 0) page.Want(0, {0, picture.height - 10, 4, 4});
        Texture::ReadWantedBands();
        const Bitmap& made = page.Pixels(level, drawn);
        EXPECT_EQ(made.Row(made.height - 5)[1], 0xffff00ffu) << level;
        EXPECT_EQ(made.Row(2)[1], 0xffff00ffu) << level << ": the whole page, not the rest";
    }
}

TEST(Texture, ReadsAPageBakedReadyToDrawAndItsPngWhenThatIsBroken) {
    Bitmap picture(64, 10 * PngRows::kRowsPerStart);
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) picture.Row(y)[x] = 0xff000000 | (x * y % 256);
    }
    const std::string png = PngRows::Write(picture);
    const std::string ready = *PngRows::ReadyToDraw(png, picture.width, picture.height);
    std::string garbled = ready;
    garbled[garbled.size() - 100] ^= 1;  // in the last band
    const std::string file = Paths::Data() + "/first.png";
    const struct {
        std::string png;
        std::string ready;
    } cases[] = {
        {"", ready},                                    // read as it lies, the PNG unread
        {png, garbled},                                 // a band found broken as it is read
        {png, ready.substr(0, ready.size() / 2)},       // cut short
        {png, "zivoduv ready 0\n" + ready.substr(16)},  // of another kind
    };
    for (const auto& files : cases) {
        ASSERT_TRUE(WriteFile(file, files.png));
        ASSERT_TRUE(WriteFile(Paths::Data() + "/first.ready", files.ready));
        Texture page(file, picture.width, picture.height);
        page.MarkUsed();
        page.Want(0, {0, 10, 4, 4});
        page.Want(0, {0, picture.height - 10, 4, 4});
        Texture::ReadWantedBands();
        const Bitmap& made = page.Pixels(0, {0, picture.height - 10, 4, 4});
        EXPECT_EQ(made.Row(made.height - 5)[7], picture.Row(made.height - 5)[7]);
        EXPECT_EQ(made.Row(12)[9], picture.Row(12)[9]);
    }
}

TEST(Texture, TakesAPageReadAheadAsIfTheFrameHadReadItsWantedBands) {
    Bitmap picture(1024, 6 * PngRows::kRowsPerStart);  // a row fills a page of memory
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) picture.Row(y)[x] = 0xff000000 | (x ^ y) % 256;
    }
    const std::string png = PngRows::Write(picture);
    const std::string ready = *PngRows::ReadyToDraw(png, picture.width, picture.height);
    const std::string folder = Paths::Data() + "/ahead";
    ASSERT_TRUE(MakeFolder(folder));
    const std::string file = folder + "/page.png";
    std::string garbled = ready;
    garbled[garbled.size() - 100] ^= 1;
    ASSERT_TRUE(WriteFile(folder + "/broken.png", png));
    ASSERT_TRUE(WriteFile(folder + "/broken.ready", garbled));
    ASSERT_TRUE(WriteFile(folder + "/other.ready", "not a page"));
    auto rowIs = [&](const Bitmap& made, int y, bool isRead) {
        for (int x = 0; x < made.width; ++x) {
            if (made.Row(y)[x] != (isRead ? picture.Row(y)[x] : 0u)) return false;
        }
        return true;
    };
    auto drawTop = [](Texture& page) -> const Bitmap& {
        page.MarkUsed();
        page.Want(0, {0, 0, 8, 8});
        Texture::ReadWantedBands();
        return page.Pixels(0, {0, 0, 8, 8});
    };
    ASSERT_TRUE(WriteFile(file, png));
    ASSERT_TRUE(WriteFile(folder + "/page.ready", ready));
    Texture::ReadAhead(folder);
    // Its files are gone: what it draws comes from what was read ahead.
    ASSERT_TRUE(RemovePath(file));
    ASSERT_TRUE(RemovePath(folder + "/page.ready"));
    {
        Texture page(file, picture.width, picture.height);
        const Bitmap& made = drawTop(page);
        EXPECT_TRUE(rowIs(made, 3, true));
        // A band that the frame does not want is given back, as if it had never been read.
        EXPECT_TRUE(rowIs(made, picture.height - PngRows::kRowsPerStart / 2, false));
    }
    // Taken once: another texture of the page reads its file, here gone.
    Texture again(file, picture.width, picture.height);
    EXPECT_EQ(drawTop(again).Row(3)[5], 0xffff00ffu);
    // A page found broken as it is read ahead is left to its texture to read, and one that is not
    // ready to draw is opened as its texture is made.
    Texture broken(folder + "/broken.png", picture.width, picture.height);
    EXPECT_TRUE(rowIs(drawTop(broken), 3, true));
    ASSERT_TRUE(WriteFile(folder + "/plain.png", png));
    Texture plain(folder + "/plain.png", picture.width, picture.height);
    EXPECT_TRUE(rowIs(drawTop(plain), 3, true));
    // What no texture takes is let go.
    ASSERT_TRUE(WriteFile(file, png));
    ASSERT_TRUE(WriteFile(folder + "/page.ready", ready));
    Texture::ReadAhead(folder);
    Texture::DropReadAhead();
    ASSERT_TRUE(RemovePath(folder + "/page.ready"));
    ASSERT_TRUE(RemovePath(file));
    Texture dropped(file, picture.width, picture.height);
    EXPECT_EQ(drawTop(dropped).Row(3)[5], 0xffff00ffu);
}

TEST(Texture, TakesTheBandsReadAheadForAScreenAndReadsWhatIsNotReadYetItself) {
    Bitmap picture(1024, 6 * PngRows::kRowsPerStart);  // a row fills a page of memory
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) picture.Row(y)[x] = 0xff000000 | (x ^ y) % 256;
    }
    const std::string png = PngRows::Write(picture);
    const std::string file = Paths::Data() + "/screen.png";
    auto rowIs = [&](const Bitmap& made, int y, bool isRead) {
        for (int x = 0; x < made.width; ++x) {
            if (made.Row(y)[x] != (isRead ? picture.Row(y)[x] : 0u)) return false;
        }
        return true;
    };
    auto drawRow = [](Texture& page, int y, bool isWanted = true) -> const Bitmap& {
        page.MarkUsed();
        // Wanted with the frame's other pages, or asked for alone.
        if (isWanted) {
            page.Want(0, {0, y, 8, 1});
            Texture::ReadWantedBands();
        }
        return page.Pixels(0, {0, y, 8, 1});
    };
    // Nothing held yet, or a band already: either way, once its file is gone, the bands read
    // ahead are drawn, and only those.
    for (const bool isBandHeld : {false, true}) {
        for (const bool isWanted : {false, true}) {
            ASSERT_TRUE(WriteFile(file, png));
            Texture page(file, picture.width, picture.height);
            if (isBandHeld) {
                EXPECT_TRUE(rowIs(drawRow(page, 5), 5, true));
            }
            page.ReadAreaAhead({0, 40, 8, 50});  // two bands
            Texture::FinishReadingAreasAhead();
            ASSERT_TRUE(RemovePath(file));
            const Bitmap& made = drawRow(page, 70, isWanted);
            EXPECT_TRUE(rowIs(made, 70, true)) << isBandHeld << isWanted;
            EXPECT_TRUE(rowIs(made, 40, true)) << isBandHeld << isWanted;
            EXPECT_TRUE(rowIs(made, 5, isBandHeld));
            EXPECT_TRUE(rowIs(made, 100, false)) << isBandHeld << isWanted;
        }
    }
    // Drawn only at half its size, over most of it, it is made small from what was read ahead.
    {
        ASSERT_TRUE(WriteFile(file, png));
        Texture page(file, picture.width, picture.height);
        page.ReadAreaAhead({0, 0, picture.width, picture.height});
        Texture::FinishReadingAreasAhead();
        ASSERT_TRUE(RemovePath(file));
        const PixelRect half{0, 0, picture.width / 2, picture.height / 2};
        page.MarkUsed();
        page.Want(1, half);
        Texture::ReadWantedBands();
        EXPECT_TRUE(page.Pixels(1, half).pixels == picture.Halved().pixels);
    }
    // What no frame takes soon is let go.
    {
        ASSERT_TRUE(WriteFile(file, png));
        Texture page(file, picture.width, picture.height);
        page.ReadAreaAhead({0, 40, 8, 8});
        Texture::FinishReadingAreasAhead();
        Texture::Age(10);
        ASSERT_TRUE(RemovePath(file));
        EXPECT_EQ(drawRow(page, 40).Row(40)[5], 0xffff00ffu);
    }
    // A frame that comes while the page is still being read ahead reads it itself, without
    // waiting, and draws it whole.
    const std::string packed = Paths::Baked() + "/screen.png";
    ASSERT_TRUE(WriteFile(Paths::Data() + "/pack", Archive{{{"baked/screen.png", png}}}.Pack()));
    ASSERT_TRUE(Archive::MountFile("screen", Paths::Data() + "/pack"));
    std::promise<void> drawn;
    std::shared_future<void> isDrawn = drawn.get_future().share();
    const auto frameThread = std::this_thread::get_id();
    Archive::SetWhileReading([&] {
        if (std::this_thread::get_id() != frameThread) isDrawn.wait();
    });
    {
        Texture page(packed, picture.width, picture.height);
        page.ReadAreaAhead({0, 40, 8, 8});
        EXPECT_TRUE(rowIs(drawRow(page, 40), 40, true));
        drawn.set_value();
        Texture::FinishReadingAreasAhead();
        EXPECT_TRUE(rowIs(drawRow(page, 40), 40, true));
    }
    Archive::SetWhileReading({});
    Archive::Unmount("screen");
    Texture::Age(10);
}

TEST(Texture, KeepsEachSizeWhileItIsDrawnAndLetsGoOfTheOthers) {
    Texture page(WritePage("page.png", 0xff336699), kSide, kSide);
    Draw(page, 2);
    EXPECT_EQ(page.Pixels(2).Row(0)[0], 0xff336699u);
    EXPECT_FALSE(page.IsLoaded()) << "a page drawn only small never holds its full size";
    Texture both(WritePage("both.png", 0xff336699), kSide, kSide);
    both.Want(1, {0, 0, kSide / 2, kSide / 2});
    both.Want(0, {0, 0, kSide, kSide});
    Draw(both, 1);
    EXPECT_TRUE(both.IsLoaded()) << "drawn at full size too in this frame, it is read whole once";

    Draw(page, 0);
    for (int second = 0; second < 3; ++second) {
        Texture::Age(1);
        Draw(page, 1);
    }
    EXPECT_TRUE(page.IsLoaded());
    Texture::Age(2);
    Draw(page, 1);
    EXPECT_FALSE(page.IsLoaded()) << "no sprite has drawn the full size for long";
    EXPECT_EQ(page.Pixels(0).Row(0)[0], 0xff336699u);

    page.MarkUsed();
    Texture::Age(20);
    EXPECT_TRUE(page.IsLoaded()) << "drawn in the last frame, however long that took";
}

TEST(Texture, ASceneChangeLetsGoOfThePagesTheNewSceneDoesNotDraw) {
    Texture kept(WritePage("kept.png", 0xff112233), kSide, kSide);
    Texture left(WritePage("left.png", 0xff445566), kSide, kSide);
    Texture made(Bitmap(kSide, kSide, 0xff778899));
    Draw(kept, 0);
    Draw(left, 0);

    Scenes::Changed().Invoke("Old", "New");
    Texture::Age(kFrameSeconds);
    kept.MarkUsed();  // the new scene's first list
    Texture::SettleScene();
    EXPECT_TRUE(kept.IsLoaded());
    EXPECT_FALSE(left.IsLoaded());
    EXPECT_TRUE(made.IsLoaded()) << "pixels made in code cannot be read again";

    Draw(left, 0);
    Texture::SettleScene();
    EXPECT_TRUE(left.IsLoaded()) << "only the first list after a change decides";

    // What the old scene still drew at first, such as its loading screen, goes soon after, while
    // what is drawn stays through frames longer than that.
    for (int frame = 0; frame < 3; ++frame) {
        Texture::Age(0.6f);
        Draw(kept, 0);
    }
    EXPECT_TRUE(kept.IsLoaded());
    EXPECT_FALSE(left.IsLoaded());
}

}  // namespace
}  // namespace corvane::test
