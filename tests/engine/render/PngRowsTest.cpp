#include "engine/render/PngRows.h"

#include <png.h>

#include "engine/support/Files.h"
#include "engine/support/Paths.h"
#include "support/Scene.h"

namespace corvane::test {
namespace {

/// A PNG of the picture whose rows use every filter that a PNG may, as other writers choose them.
std::string EncodeWithEveryFilter(const Bitmap& picture) {
    std::string bytes;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(
        png, &bytes,
        [](png_structp to, png_bytep data, png_size_t size) {
            static_cast<std::string*>(png_get_io_ptr(to))
                ->append(reinterpret_cast<char*>(data), size);
        },
        nullptr);
    png_set_IHDR(png, info, picture.width, picture.height, 8, PNG_COLOR_TYPE_RGBA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_filter(png, 0, PNG_ALL_FILTERS);
    png_write_info(png, info);
    std::vector<unsigned char> row(picture.width * 4);
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const uint32_t pixel = picture.Row(y)[x];  // straight colour
            row[x * 4] = pixel >> 16 & 255;
            row[x * 4 + 1] = pixel >> 8 & 255;
            row[x * 4 + 2] = pixel & 255;
            row[x * 4 + 3] = pixel >> 24;
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return bytes;
}

/// Reads the bands in the order given, each checked against the same rows of the whole picture.
void ExpectBandsAsWhole(PngRows& rows, const Bitmap& whole, Bitmap& read,
                        std::initializer_list<std::pair<int, int>> bands) {
    for (const auto& [first, end] : bands) {
        ASSERT_TRUE(rows.Read(first, end, read)) << first;
        for (int y = first; y < std::min(end, whole.height); ++y) {
            ASSERT_TRUE(std::equal(read.Row(y), read.Row(y) + read.width, whole.Row(y))) << y;
        }
    }
    EXPECT_EQ(read.Row(100)[3], 0u) << "rows not asked for are left alone";
}

TEST(PngRows, ReadsBandsInAnyOrderAsTheWholePictureDecodes) {
    Bitmap picture(37, 700);
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const uint32_t alpha = (x * 40 + y * 13) % 256;
            picture.Row(y)[x] = alpha << 24 | (x * 7 % 256) << 16 | (y * x % 256) << 8 | y % 256;
        }
    }
    const std::string bytes = EncodeWithEveryFilter(picture);
    const Bitmap whole = *Bitmap::Decode(bytes);
    auto rows = PngRows::Open(bytes, picture.width, picture.height);
    ASSERT_TRUE(rows);
    Bitmap read = Bitmap::Blank(picture.width, picture.height);
    // Deep first, then back above it, across places where reading resumes, and to the last row.
    ExpectBandsAsWhole(*rows, whole, read,
                       {{600, 650}, {10, 40}, {255, 258}, {511, 513}, {690, 800}});

    EXPECT_FALSE(PngRows::Open(bytes, picture.width, picture.height + 1)) << "of another size";
    EXPECT_FALSE(PngRows::Open("not a picture", 1, 1));
    auto cut = PngRows::Open(bytes.substr(0, bytes.size() / 2), picture.width, picture.height);
    EXPECT_TRUE(!cut || !cut->Read(0, picture.height, read)) << "a picture cut short";
}

/// A picture of every alpha, not a multiple of the rows between starts high.
Bitmap Varied(int width, int height) {
    Bitmap picture(width, height);
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const uint32_t alpha = (x * 40 + y * 13) % 256;
            const uint32_t straight =
                alpha << 24 | (x * 7 % 256) << 16 | (y * x % 256) << 8 | y % 256;
            picture.Row(y)[x] = alpha == 0 ? 0 : straight;
        }
    }
    // As a picture drawn here holds them: premultiplied.
    return *Bitmap::Decode(picture.EncodePng());
}

TEST(PngRows, ReadsAPageItWroteFromAnyStartAsAnyReaderDecodesIt) {
    const Bitmap picture = Varied(37, 7 * PngRows::kRowsPerStart + 5);
    const std::string bytes = PngRows::Write(picture);
    const Bitmap whole = *Bitmap::Decode(bytes);
    EXPECT_TRUE(whole.pixels == picture.pixels) << "other readers see the same pixels";
    auto rows = PngRows::Open(bytes, picture.width, picture.height);
    ASSERT_TRUE(rows);
    EXPECT_EQ(rows->RowsPerStart(), PngRows::kRowsPerStart);
    Bitmap read = Bitmap::Blank(picture.width, picture.height);
    // Deep first, then back above it, within a start, across one, and to the last row.
    ExpectBandsAsWhole(*rows, whole, read, {{200, 230}, {10, 40}, {70, 99}, {63, 65}, {220, 300}});
    // Halved a start at a time, from the last, as the whole picture halves.
    const Bitmap halved = whole.Halved();
    Bitmap half = Bitmap::Blank(halved.width, halved.height);
    for (int first = picture.height / PngRows::kRowsPerStart * PngRows::kRowsPerStart; first >= 0;
         first -= PngRows::kRowsPerStart) {
        ASSERT_TRUE(rows->ReadHalved(first, first + PngRows::kRowsPerStart, half)) << first;
    }
    EXPECT_TRUE(half.pixels == halved.pixels);
}

TEST(PngRows, TrustsNoStartsThatDoNotFitAndNeverReadsPastTheEnd) {
    const Bitmap picture = Varied(16, 3 * PngRows::kRowsPerStart);
    const std::string bytes = PngRows::Write(picture);
    const Bitmap whole = *Bitmap::Decode(bytes);
    const std::size_t chunk = bytes.find("stRT");
    ASSERT_NE(chunk, std::string::npos);
    const std::size_t firstStart = chunk + 8;  // after the rows between starts
    auto changed = [&](std::size_t at, std::string_view with) {
        std::string damaged = bytes;
        damaged.replace(at, with.size(), with);
        return damaged;
    };
    const struct {
        std::string bytes;
        bool isReadFromStarts;
        bool isRight;
    } cases[] = {
        {changed(chunk + 4, std::string("\0\0\0\x40", 4)), false, true},     // another count
        {changed(chunk + 4, std::string(4, '\0')), false, true},             // no rows at all
        {changed(firstStart, std::string("\xff\xff\0\0", 4)), false, true},  // past the data
        {changed(firstStart + 4, std::string(4, '\0')), false, true},        // going back
        // A start in the wrong place is found out as the rows are read.
        {changed(firstStart, std::string("\0\0\0\x10", 4)), true, false},
    };
    for (const auto& damage : cases) {
        auto rows = PngRows::Open(damage.bytes, picture.width, picture.height);
        ASSERT_TRUE(rows);
        EXPECT_EQ(rows->IsReadFromStarts(), damage.isReadFromStarts);
        Bitmap read = Bitmap::Blank(picture.width, picture.height);
        const bool isRead = rows->Read(PngRows::kRowsPerStart, picture.height, read) &&
                            rows->Read(0, PngRows::kRowsPerStart, read);
        EXPECT_EQ(isRead && read.pixels == whole.pixels, damage.isRight);
    }
    auto cut = PngRows::Open(bytes.substr(0, bytes.size() / 2), picture.width, picture.height);
    Bitmap read = Bitmap::Blank(picture.width, picture.height);
    EXPECT_TRUE(!cut || !cut->Read(0, picture.height, read)) << "a picture cut short";
}

TEST(PngRows, ReadsAPictureReadyToDrawAsItsPngGivesItAndFindsOutABrokenBand) {
    const Bitmap picture = Varied(37, 7 * PngRows::kRowsPerStart + 5);
    const std::string png = PngRows::Write(picture);
    const std::optional<std::string> ready =
        PngRows::ReadyToDraw(png, picture.width, picture.height);
    ASSERT_TRUE(ready);
    EXPECT_FALSE(PngRows::ReadyToDraw(png, picture.width, picture.height + 1));
    const std::string file = Paths::Data() + "/page.ready";
    ASSERT_TRUE(WriteFile(file, *ready));
    auto rows = PngRows::OpenReady(file, picture.width, picture.height);
    ASSERT_TRUE(rows);
    EXPECT_EQ(rows->RowsPerStart(), PngRows::kRowsPerStart);
    Bitmap read = Bitmap::Blank(picture.width, picture.height);
    // Whole bands, parts of one, across two, and to the last row.
    ExpectBandsAsWhole(*rows, picture, read,
                       {{192, 224}, {10, 40}, {70, 99}, {63, 65}, {220, 300}, {0, 32}});
    Bitmap half = Bitmap::Blank(picture.width / 2, picture.height / 2);
    EXPECT_FALSE(rows->ReadHalved(0, PngRows::kRowsPerStart, half)) << "read at full size only";

    EXPECT_FALSE(PngRows::OpenReady(Paths::Data() + "/none.ready", 37, 10)) << "none there";
    // A byte changed in the third band's pixels: that band fails, the others read.
    std::string garbled = *ready;
    garbled[garbled.size() - static_cast<std::size_t>(picture.width * 4 * (picture.height - 70))] ^=
        1;
    ASSERT_TRUE(WriteFile(file, garbled));
    rows = PngRows::OpenReady(file, picture.width, picture.height);
    ASSERT_TRUE(rows);
    EXPECT_FALSE(rows->Read(64, 96, read));
    EXPECT_FALSE(rows->Read(70, 71, read));
    EXPECT_TRUE(rows->Read(0, 64, read));
    // Cut short, of another size, or not one at all: it is not opened.
    for (const std::string& broken :
         {ready->substr(0, ready->size() - 1), *ready + "x", std::string("zivoduv ready")}) {
        ASSERT_TRUE(WriteFile(file, broken));
        EXPECT_FALSE(PngRows::OpenReady(file, picture.width, picture.height));
    }
    ASSERT_TRUE(WriteFile(file, *ready));
    EXPECT_FALSE(PngRows::OpenReady(file, picture.width + 1, picture.height));
}

}  // namespace
}  // namespace corvane::test
