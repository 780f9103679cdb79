/*
 * Decodes PNG and JPEG bytes into premultiplied 0xAARRGGBB pixels, and halves, greys, pastes and
 * encodes them. `Decode` picks a reader by the first bytes of the data. `DecodeHalved` first tries
 * to stream a PNG two rows at a time, and falls back to decoding the whole picture when that
 * fails. Both ways share the same per-pixel helpers and apply them in the same order: premultiply,
 * grey, then average. Only `EncodePng` goes back to straight colour, on a copy.
 */
#include "engine/render/Bitmap.h"

#include <SDL_image.h>
#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstring>
#include <memory>
#include <stdexcept>

#include "engine/support/LateLibrary.h"
#include "engine/support/Log.h"

namespace corvane::engine {

namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

/// SDL_image, for the few JPEG pictures that come down, is opened with the first of them: with
/// the readers of every other kind of picture that it draws in, it would be linked at launch.
decltype(&IMG_Load_RW) JpegReader() {
    // Runs once. A failure is kept too, so it is logged a single time and later JPEG pictures
    // simply fail to decode.
    static const auto read = [] {
        LateLibrary library("libSDL2_image-2.0.so.0");
        const auto found = library.Find<decltype(IMG_Load_RW)>("IMG_Load_RW");
        if (!found) Log::Error("Render", "JPEG pictures cannot be read: " + library.Error());
        return found;
    }();
    return read;
}

uint32_t Premultiplied(uint32_t pixel) {
    const uint32_t alpha = pixel >> 24;
    if (alpha == 255) return pixel;
    // Adding 127 rounds to the nearest value: a channel of 200 at alpha 128 becomes 25727 / 255 =
    // 100.
    auto channel = [&](int shift) { return ((pixel >> shift & 255) * alpha + 127) / 255 << shift; };
    return alpha << 24 | channel(16) | channel(8) | channel(0);
}

uint32_t Average(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    // Handles two channels at once, each with eight empty bits above it. Four times 255 is 1020,
    // which needs ten bits, so the sums cannot run into each other. Adding 2 to each rounds: 255,
    // 255, 0 and 0 give 512 >> 2 = 128. The last mask drops the bits that the upper channel shifts
    // down into the gap.
    auto pairs = [&](int shift) {
        constexpr uint32_t mask = 0x00ff00ff;
        const uint32_t sum =
            (a >> shift & mask) + (b >> shift & mask) + (c >> shift & mask) + (d >> shift & mask);
        return ((sum + 0x00020002) >> 2 & mask) << shift;
    };
    return pairs(0) | pairs(8);
}

constexpr png_uint_32 kLongestSide = kLongestPictureSide;

uint32_t GreyPixel(uint32_t pixel) {
    // The weights add up to 256, so white stays 255. A weighted mean of premultiplied channels
    // cannot exceed alpha either, so the result is still premultiplied.
    const uint32_t luma =
        ((pixel >> 16 & 255) * 77 + (pixel >> 8 & 255) * 151 + (pixel & 255) * 28) >> 8;
    return (pixel & 0xff000000) | luma * 0x010101;
}

// Reads `halfWidth * 2` pixels of each row; the last column of an odd width is left out.
void HalveRowPairs(const uint32_t* upper, const uint32_t* lower, uint32_t* to, int halfWidth) {
    for (int x = 0; x < halfWidth; ++x) {
        to[x] = Average(upper[x * 2], upper[x * 2 + 1], lower[x * 2], lower[x * 2 + 1]);
    }
}

struct PngSource {
    const char* at;
    std::size_t left;
};

void ReadFromMemory(png_structp png, png_bytep to, png_size_t count) {
    auto& source = *static_cast<PngSource*>(png_get_io_ptr(png));
    // `png_error` does not return: it jumps to the latest `setjmp` in `ReadHalved`, so nothing is
    // copied past the end.
    if (count > source.left) png_error(png, "The picture ends early");
    std::memcpy(to, source.at, count);
    source.at += count;
    source.left -= count;
}

/// Reads a PNG of the kind the baker writes (eight bits of RGBA, not interlaced) two rows at a
/// time into `half`. False if it is of another kind, or broken.
bool ReadHalved(std::string_view bytes, bool isGrey, Bitmap& half) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    PngSource source{bytes.data(), bytes.size()};
    std::vector<uint32_t> rows;
    // Nothing that changes after a setjmp is read once it has jumped back.
    if (!info || setjmp(png_jmpbuf(png))) {
        // Reached when libpng could not be set up, or when reading the header failed. `info` is
        // null whenever `png` is, so the jump buffer is not touched without a `png`.
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_read_fn(png, &source, ReadFromMemory);
    png_read_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    // The loop below takes each row once, as four bytes a pixel. Interlaced pictures need several
    // passes, and other formats have other row sizes, so these are left to the fallback.
    if (png_get_bit_depth(png, info) != 8 || png_get_color_type(png, info) != PNG_COLOR_TYPE_RGBA ||
        png_get_interlace_type(png, info) != PNG_INTERLACE_NONE ||
        std::max(width, height) > kLongestSide) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    // Bytes in the order B, G, R, A read as 0xAARRGGBB on a little-endian machine.
    png_set_bgr(png);
    png_read_update_info(png, info);
    rows.resize(static_cast<std::size_t>(width) * 2);
    half = Bitmap(static_cast<int>(width / 2), static_cast<int>(height / 2));
    // A second jump point, set once `rows` and `half` have their sizes. An error in the loop comes
    // back here, after those changes, and not to the first one, before them.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    for (png_uint_32 y = 0; y < height; ++y) {
        // Even rows fill the first half of the buffer and odd ones the second; each odd row
        // completes a pair. With an odd height the last row is read but never used.
        uint32_t* row = rows.data() + (y % 2) * width;
        png_read_row(png, reinterpret_cast<png_bytep>(row), nullptr);
        for (png_uint_32 x = 0; x < width; ++x) {
            row[x] = row[x] >> 24 ? Premultiplied(row[x]) : 0;
            // Grey comes after premultiplying, because `MakeGrey` works on premultiplied pixels
            // and both ways must agree.
            if (isGrey) row[x] = GreyPixel(row[x]);
        }
        if (y % 2 == 1 && static_cast<int>(y / 2) < half.height) {
            HalveRowPairs(rows.data(), rows.data() + width, half.Row(static_cast<int>(y / 2)),
                          half.width);
        }
    }
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

/// Straight into the bitmap: an atlas page is too large to copy on the way.
std::optional<Bitmap> DecodePng(std::string_view bytes) {
    png_image image{.version = PNG_IMAGE_VERSION};
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return std::nullopt;
    if (std::max(image.width, image.height) > kLongestSide) {
        // Only the header has been read, so libpng's state must be released by hand.
        // `png_image_finish_read` does that itself.
        png_image_free(&image);
        return std::nullopt;
    }
    // Asks libpng to convert whatever kind of PNG this is to the layout of `pixels`; the row
    // stride of 0 below means rows without gaps.
    image.format = PNG_FORMAT_BGRA;
    Bitmap bitmap(static_cast<int>(image.width), static_cast<int>(image.height));
    if (!png_image_finish_read(&image, nullptr, bitmap.Row(0), 0, nullptr)) return std::nullopt;
    for (uint32_t& pixel : bitmap.pixels) pixel = pixel >> 24 ? Premultiplied(pixel) : 0;
    return bitmap;
}

}  // namespace

Bitmap::Bitmap(int width, int height, uint32_t fill) : width(width), height(height) {
    // Clear pixels come zeroed from the system, and hold memory only where they are written.
    if (fill == 0) {
        // Without a fill value, `resize` uses the allocator's `construct` that leaves memory as it
        // is. Passing a zero would write every pixel and so claim all the memory.
        pixels.resize(static_cast<size_t>(width) * height);
    } else {
        pixels.assign(static_cast<size_t>(width) * height, fill);
    }
}

Bitmap Bitmap::Blank(int width, int height) {
    Bitmap blank;
    blank.width = width;
    blank.height = height;
    blank.pixels.resize(static_cast<size_t>(width) * height);
    return blank;
}

Bitmap Bitmap::Borrowing(uint32_t* memory, int width, int height) {
    const auto count = static_cast<size_t>(width) * height;
    Bitmap borrowed;
    borrowed.width = width;
    borrowed.height = height;
    // The allocator moves along with the buffer. It lends the memory only for a block of exactly
    // `count` pixels, which is what the `resize` of an empty vector asks for, and that leaves the
    // contents unchanged.
    borrowed.pixels = PixelBuffer(ZeroedAllocator<uint32_t>(memory, count));
    borrowed.pixels.resize(count);
    return borrowed;
}

std::optional<Bitmap> Bitmap::Decode(std::string_view bytes) {
    if (bytes.starts_with("\x89PNG")) return DecodePng(bytes);
    if (!bytes.starts_with("\xff\xd8")) return std::nullopt;
    const auto read = JpegReader();
    if (!read) return std::nullopt;
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 makes the reader close the stream, even when it fails.
    const Surface decoded(read(stream, 1), SDL_FreeSurface);
    if (!decoded) return std::nullopt;
    const Surface argb(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_ARGB8888, 0),
                       SDL_FreeSurface);
    if (!argb) return std::nullopt;

    Bitmap bitmap(argb->w, argb->h);
    for (int y = 0; y < bitmap.height; ++y) {
        // `pitch` is in bytes and may include padding, so rows are found by it and not by the
        // width.
        const uint32_t* row = static_cast<const uint32_t*>(argb->pixels) + y * (argb->pitch / 4);
        std::transform(row, row + bitmap.width, bitmap.Row(y), Premultiplied);
    }
    return bitmap;
}

uint32_t Bitmap::Straight(uint32_t pixel) {
    const uint32_t alpha = pixel >> 24;
    // Opaque pixels need no change, and alpha 0 would divide by zero.
    if (alpha == 255 || alpha == 0) return pixel;
    auto channel = [&](int shift) {
        // Rounding makes the way back inexact: 200 at alpha 128 was stored as 100 and returns as
        // 25564 / 128 = 199. The cap holds channels that exceed their alpha within eight bits.
        return std::min(255u, ((pixel >> shift & 255) * 255 + alpha / 2) / alpha) << shift;
    };
    return alpha << 24 | channel(16) | channel(8) | channel(0);
}

std::string Bitmap::EncodePng() const {
    std::vector<uint32_t> straight(pixels.size());
    std::ranges::transform(pixels, straight.begin(), Straight);

    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = width;
    image.height = height;
    image.format = PNG_FORMAT_BGRA;
    image.flags = PNG_IMAGE_FLAG_FAST;
    // This is an upper bound; the writer replaces `size` with the length it used, and the string
    // is cut to that.
    png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(image);
    std::string bytes(size, '\0');
    if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, straight.data(), 0, nullptr)) {
        throw std::runtime_error(std::string("Cannot encode a PNG: ") + image.message);
    }
    bytes.resize(size);
    return bytes;
}

void Bitmap::Paste(const Bitmap& source, int x, int y, int bleed) {
    // Overwrites without blending. An empty source has no edge pixels to repeat, and the clamps
    // below need at least one row and column.
    if (source.pixels.empty()) return;
    if (bleed == 0 && x >= 0 && y >= 0 && x + source.width <= width &&
        y + source.height <= height) {
        for (int row = 0; row < source.height; ++row) {
            std::copy_n(source.Row(row), source.width, Row(y + row) + x);
        }
        return;
    }
    // The bleed widens the target, which is then clipped to this bitmap. With `x` 10, a source 4
    // wide and `bleed` 2, columns 8 to 15 are written: 8 and 9 repeat source column 0, 14 and 15
    // repeat column 3.
    const int right = std::min(width, x + source.width + bleed);
    const int bottom = std::min(height, y + source.height + bleed);
    for (int row = std::max(0, y - bleed); row < bottom; ++row) {
        const uint32_t* from = source.Row(std::clamp(row - y, 0, source.height - 1));
        uint32_t* to = Row(row);
        for (int column = std::max(0, x - bleed); column < right; ++column) {
            to[column] = from[std::clamp(column - x, 0, source.width - 1)];
        }
    }
}

std::optional<Bitmap> Bitmap::DecodeHalved(std::string_view bytes, bool isGrey) {
    Bitmap half;
    // A failed read may leave `half` partly filled; it is then ignored and the bytes are decoded
    // afresh.
    if (bytes.starts_with("\x89PNG") && ReadHalved(bytes, isGrey, half)) return half;
    std::optional<Bitmap> whole = Decode(bytes);
    if (!whole) return std::nullopt;
    if (isGrey) whole->MakeGrey();
    return whole->Halved();
}

Bitmap Bitmap::Halved() const {
    // Rounds down, so 5 by 3 becomes 2 by 1 and the odd last row and column are dropped.
    Bitmap half(width / 2, height / 2);
    for (int y = 0; y < half.height; ++y)
        HalveRowPairs(Row(y * 2), Row(y * 2 + 1), half.Row(y), half.width);
    return half;
}

uint32_t Bitmap::Grey(uint32_t pixel) { return GreyPixel(pixel); }

// Lets callers that work row by row get the same pixels as `Halved`.
void Bitmap::HalveRows(const uint32_t* upper, const uint32_t* lower, uint32_t* to, int halfWidth) {
    HalveRowPairs(upper, lower, to, halfWidth);
}

void Bitmap::MakeGrey() { std::ranges::transform(pixels, pixels.begin(), GreyPixel); }

}  // namespace corvane::engine
