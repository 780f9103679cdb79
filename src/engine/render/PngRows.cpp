/*
 * Writes pictures as PNG with places where reading can start afresh, and reads any range of rows
 * back as premultiplied pixels. `Read` takes one of three ways: bands of raw pixels from a ready
 * file, whole starts inflated on their own, or a cursor that inflates row by row and keeps places
 * to resume from. `ReadyToDraw` turns a PNG into the ready form, which `OpenReady` opens. The
 * cursor and its places change as rows are read, so on that way one object serves one read at a
 * time; the other two change no member.
 */
#include "engine/render/PngRows.h"

#include <fcntl.h>
#include <libdeflate.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <vector>

#include "engine/support/Log.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace corvane::engine {

namespace {

constexpr int kBytesPerPixel = 4;
constexpr std::string_view kSignature = "\x89PNG\r\n\x1a\n";

/// An ancillary chunk, private and unsafe to copy, that other readers skip: the rows between two
/// places where reading can start afresh, then where in the packed data each start after the
/// first begins.
constexpr std::string_view kStartsChunk = "stRT";

/// What a picture ready to draw begins with; then its width, height, rows a band and bands, the
/// check of each band, and its pixels. Written and read on one machine, in its own byte order: a
/// file of another order fails its first number.
constexpr std::string_view kReadySignature = "zivoduv ready 1\n";
constexpr uint32_t kByteOrder = 0x01020304;
/// No page is larger: a header that says so is not one of ours.
constexpr uint32_t kLargestSide = 1 << 15;

// Written and read as it lies in memory: 16 bytes and five numbers of 4 make 36, with no padding
// between them.
struct ReadyHeader {
    // The signature fills it exactly and leaves no room for a closing zero, so it is compared with
    // an explicit length.
    char signature[16];
    uint32_t byteOrder;
    uint32_t width;
    uint32_t height;
    uint32_t rowsPerBand;
    uint32_t bands;
};

uint32_t CheckOf(const void* bytes, std::size_t size) { return libdeflate_crc32(0, bytes, size); }

// Each byte is widened before its shift, as a top byte of 128 or more would not fit a signed int.
// The bytes 0, 0, 1, 2 give 258.
uint32_t BigEndian(const unsigned char* at) {
    return uint32_t{at[0]} << 24 | uint32_t{at[1]} << 16 | uint32_t{at[2]} << 8 | at[3];
}

void AppendBigEndian(std::string& to, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) to.push_back(static_cast<char>(value >> shift));
}

// Picks the neighbour nearest to left + up - upLeft. For 10, 20 and 12 the guess is 18, the
// distances are 8, 2 and 6, and up wins. Ties go to left, then up: the format fixes that order,
// and another would restore wrong bytes.
int Paeth(int left, int up, int upLeft) {
    const int guess = left + up - upLeft;
    const int toLeft = std::abs(guess - left);
    const int toUp = std::abs(guess - up);
    const int toUpLeft = std::abs(guess - upLeft);
    if (toLeft <= toUp && toLeft <= toUpLeft) return left;
    return toUp <= toUpLeft ? up : upLeft;
}

/// Undoes a row's filter in place, against the row above (zeros above the first).
bool Unfilter(unsigned char filter, unsigned char* row, const unsigned char* above, int size) {
    // Sums wrap at 256, as the format has it. Each loop runs from left to right because the pixel
    // to the left must already be restored when it is added.
    switch (filter) {
        case 0: return true;
        case 1:
            for (int i = kBytesPerPixel; i < size; ++i) row[i] += row[i - kBytesPerPixel];
            return true;
        case 2:
            for (int i = 0; i < size; ++i) row[i] += above[i];
            return true;
        case 3:
            for (int i = 0; i < size; ++i) {
                const int left = i >= kBytesPerPixel ? row[i - kBytesPerPixel] : 0;
                // The sum is taken as an int, so it is not cut to a byte before it is halved: 200
                // and 101 give 150.
                row[i] += static_cast<unsigned char>((left + above[i]) / 2);
            }
            return true;
        case 4:
            for (int i = 0; i < size; ++i) {
                const bool hasLeft = i >= kBytesPerPixel;
                row[i] += static_cast<unsigned char>(
                    Paeth(hasLeft ? row[i - kBytesPerPixel] : 0, above[i],
                          hasLeft ? above[i - kBytesPerPixel] : 0));
            }
            return true;
        default: return false;
    }
}

// Rounds to the nearest: 200 at alpha 128 gives (25600 + 127) / 255 = 100. A fully transparent
// pixel loses its colour and becomes 0.
uint32_t Premultiplied(const unsigned char* rgba) {
    const uint32_t alpha = rgba[3];
    if (alpha == 0) return 0;
    auto channel = [&](int i) -> uint32_t {
        return alpha == 255 ? rgba[i] : (rgba[i] * alpha + 127) / 255;
    };
    return alpha << 24 | channel(0) << 16 | channel(1) << 8 | channel(2);
}

/// A row of straight RGBA, premultiplied.
void CopyRow(const unsigned char* rgba, int width, uint32_t* pixel) {
    // Shared by both loops: the first takes whole groups of four, the second what is left. A width
    // of 10 leaves pixels 8 and 9 to the second, which does all the work where SSE2 is missing.
    int x = 0;
#if defined(__SSE2__)
    // Four pixels at a time, as `Premultiplied` makes each: for any product p of two bytes,
    // (p + 127) / 255 is q + (q >> 8) + 1 >> 8, with q = p + 127, and alpha is multiplied by 255.
    const __m128i zero = _mm_setzero_si128();
    const __m128i half = _mm_set1_epi16(127);
    const __m128i one = _mm_set1_epi16(1);
    const __m128i alphaLane = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
    const __m128i fullAlpha = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
    auto premultiplied = [&](__m128i channels) {
        __m128i alpha = _mm_shufflelo_epi16(channels, _MM_SHUFFLE(3, 3, 3, 3));
        alpha = _mm_shufflehi_epi16(alpha, _MM_SHUFFLE(3, 3, 3, 3));
        // Multiplying alpha by 255 lets it go through the same division and come out unchanged:
        // 128 becomes 32640, then 32767 with the half added, then 128 again.
        alpha = _mm_or_si128(_mm_andnot_si128(alphaLane, alpha), fullAlpha);
        // All of this fits sixteen unsigned bits: at most 65025 + 127 = 65152, and 65407 after the
        // next additions. The shifts must be logical ones, since the top bit may be set.
        const __m128i q = _mm_add_epi16(_mm_mullo_epi16(channels, alpha), half);
        const __m128i done =
            _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(q, _mm_srli_epi16(q, 8)), one), 8);
        // Red and blue change places: the pixel is alpha, red, green, blue from its top byte.
        return _mm_shufflehi_epi16(_mm_shufflelo_epi16(done, _MM_SHUFFLE(3, 0, 1, 2)),
                                   _MM_SHUFFLE(3, 0, 1, 2));
    };
    for (; x + 4 <= width; x += 4) {
        const __m128i bytes =
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(rgba + x * kBytesPerPixel));
        const __m128i low = premultiplied(_mm_unpacklo_epi8(bytes, zero));
        const __m128i high = premultiplied(_mm_unpackhi_epi8(bytes, zero));
        // No channel is above 255 by now, so the saturating pack changes none.
        _mm_storeu_si128(reinterpret_cast<__m128i*>(pixel + x), _mm_packus_epi16(low, high));
    }
#endif
    for (; x < width; ++x) pixel[x] = Premultiplied(rgba + x * kBytesPerPixel);
}

/// What a start's rows inflate with, one for each thread that reads.
struct Inflater {
    Inflater() : decompressor(libdeflate_alloc_decompressor()) {}
    // A copy would free the same decompressor twice.
    Inflater(const Inflater&) = delete;
    ~Inflater() { libdeflate_free_decompressor(decompressor); }

    libdeflate_decompressor* decompressor;
    std::vector<unsigned char> packed;  ///< a start's data, closed as a stream of its own
    std::vector<unsigned char> rows;    ///< its rows, each with its filter byte first
};

}  // namespace

/// A place in the picture: the inflater's state, the next row and the row above it.
struct PngRows::Stream {
    // Zeroed, so that zlib uses its own allocator, and so that `inflateEnd` merely returns an
    // error for a stream that never began.
    z_stream inflater{};
    // The next row to read; `above` therefore holds row - 1, or zeros at the top.
    int row = 0;
    std::vector<unsigned char> above;
    std::vector<unsigned char> line;  ///< the row being read, its filter byte first

    /// A place kept to resume from needs no row of its own being read.
    Stream(int rowSize, bool isReading) : above(rowSize), line(isReading ? rowSize + 1 : 0) {}
    // zlib's state points back at its `z_stream`, so a plain copy would not work; places are
    // duplicated with `inflateCopy`.
    Stream(const Stream&) = delete;
    ~Stream() { inflateEnd(&inflater); }

    /// Reads the next row into `above`.
    bool Next() {
        inflater.next_out = line.data();
        inflater.avail_out = static_cast<uInt>(line.size());
        // One call may give only part of a line. The end of the stream is accepted only when it
        // comes with the line full, as after the last row; an end before that, or input that runs
        // out, fails the read.
        while (inflater.avail_out > 0) {
            const int result = inflate(&inflater, Z_SYNC_FLUSH);
            if (result == Z_STREAM_END && inflater.avail_out == 0) break;
            if (result != Z_OK) return false;
        }
        const int size = static_cast<int>(above.size());
        // `above` still holds the row before this one here; only once the filter is undone does
        // the new row replace it.
        if (!Unfilter(line[0], line.data() + 1, above.data(), size)) return false;
        std::memcpy(above.data(), line.data() + 1, size);
        ++row;
        return true;
    }

    /// The row just read, premultiplied.
    void CopyTo(uint32_t* pixel) const {
        CopyRow(above.data(), static_cast<int>(above.size()) / kBytesPerPixel, pixel);
    }
};

std::string PngRows::Write(const Bitmap& picture) {
    z_stream deflater{};
    // As quick to read as to write: no filters, and little effort spent on packing.
    if (deflateInit2(&deflater, 3, Z_DEFLATED, MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        throw std::runtime_error("Cannot encode a PNG");
    }
    std::string packed;
    std::vector<uint32_t> starts;
    std::vector<unsigned char> buffer(1 << 16);
    auto deflateInto = [&](const unsigned char* data, std::size_t size, int flush) {
        deflater.next_in = const_cast<unsigned char*>(data);
        deflater.avail_in = static_cast<uInt>(size);
        // A buffer filled to the brim may mean that more output is waiting, so deflate is called
        // again with the same flush until it leaves room.
        do {
            deflater.next_out = buffer.data();
            deflater.avail_out = static_cast<uInt>(buffer.size());
            deflate(&deflater, flush);
            packed.append(reinterpret_cast<const char*>(buffer.data()),
                          buffer.size() - deflater.avail_out);
        } while (deflater.avail_out == 0);
    };
    // One byte more than the pixels need. The first stays 0 for every row, which is the filter
    // type that changes nothing.
    std::vector<unsigned char> line(picture.width * kBytesPerPixel + 1);
    for (int y = 0; y < picture.height; ++y) {
        if (y > 0 && y % kRowsPerStart == 0) {
            // Nothing after this refers to what came before: reading can start here afresh.
            deflateInto(nullptr, 0, Z_FULL_FLUSH);
            // Counted from the beginning of the zlib stream, header included. The start at the top
            // is not listed: with 64 rows to a start, a height of 200 lists three, for rows 64,
            // 128 and 192.
            starts.push_back(static_cast<uint32_t>(packed.size()));
        }
        for (int x = 0; x < picture.width; ++x) {
            // PNG holds colour that is not multiplied by alpha, in the byte order red, green,
            // blue, alpha.
            const uint32_t pixel = Bitmap::Straight(picture.Row(y)[x]);
            unsigned char* rgba = line.data() + 1 + x * kBytesPerPixel;
            rgba[0] = pixel >> 16 & 255;
            rgba[1] = pixel >> 8 & 255;
            rgba[2] = pixel & 255;
            rgba[3] = pixel >> 24;
        }
        deflateInto(line.data(), line.size(), Z_NO_FLUSH);
    }
    deflateInto(nullptr, 0, Z_FINISH);
    deflateEnd(&deflater);

    std::string bytes(kSignature);
    auto chunk = [&](std::string_view type, std::string_view data) {
        AppendBigEndian(bytes, static_cast<uint32_t>(data.size()));
        const std::size_t typeAt = bytes.size();
        bytes.append(type).append(data);
        // The address is taken after the appends, which may move the string. The check covers the
        // type and the data, hence the 4 more, while the length before them counts the data alone.
        const auto* checked = reinterpret_cast<const Bytef*>(bytes.data() + typeAt);
        AppendBigEndian(bytes, static_cast<uint32_t>(crc32(0, checked, data.size() + 4)));
    };
    std::string header;
    AppendBigEndian(header, static_cast<uint32_t>(picture.width));
    AppendBigEndian(header, static_cast<uint32_t>(picture.height));
    header.append({8, 6, 0, 0, 0});
    chunk("IHDR", header);
    chunk("sRGB", std::string(1, '\0'));
    std::string startsData;
    AppendBigEndian(startsData, kRowsPerStart);
    for (const uint32_t start : starts) AppendBigEndian(startsData, start);
    chunk(kStartsChunk, startsData);
    constexpr std::size_t kDataPerChunk = 1 << 16;
    // The cuts fall anywhere in the stream, as readers join the pieces again: 150000 bytes make
    // chunks of 65536, 65536 and 18928.
    for (std::size_t at = 0; at < packed.size(); at += kDataPerChunk) {
        chunk("IDAT", std::string_view(packed).substr(at, kDataPerChunk));
    }
    chunk("IEND", {});
    return bytes;
}

// Gives null for anything but an RGBA picture of exactly this size. Pixel data is only gathered
// here; a broken stream shows when rows are read.
std::unique_ptr<PngRows> PngRows::Open(std::string_view bytes, int width, int height) {
    if (!bytes.starts_with(kSignature)) return nullptr;
    std::string packed;
    packed.reserve(bytes.size());  // joined in one block, not moved as it grows
    std::string_view startsData;
    bool isHeaderRight = false;
    // The smallest chunk takes 12 bytes: its length, its type and its check, with no data.
    for (std::size_t at = kSignature.size(); at + 12 <= bytes.size();) {
        const auto* chunk = reinterpret_cast<const unsigned char*>(bytes.data() + at);
        const uint32_t length = BigEndian(chunk);
        // Compared by subtracting, which the loop's condition keeps from going below zero; adding
        // a huge length to `at` could wrap around where sizes have 32 bits.
        if (length > bytes.size() - at - 12) return nullptr;
        const std::string_view type = bytes.substr(at + 4, 4);
        const unsigned char* data = chunk + 8;
        if (type == "IHDR") {
            // Eight bits of RGBA, deflated, filtered by row, not interlaced.
            isHeaderRight = length == 13 && BigEndian(data) == static_cast<uint32_t>(width) &&
                            BigEndian(data + 4) == static_cast<uint32_t>(height) && data[8] == 8 &&
                            data[9] == 6 && data[10] == 0 && data[11] == 0 && data[12] == 0;
            if (!isHeaderRight) return nullptr;
        } else if (type == "IDAT") {
            packed.append(reinterpret_cast<const char*>(data), length);
        } else if (type == kStartsChunk) {
            // A view into the caller's bytes, so its numbers are copied out before this call
            // returns.
            startsData = bytes.substr(at + 8, length);
        } else if (type == "IEND") {
            break;
        }
        at += length + 12;
    }
    if (!isHeaderRight || packed.empty() || width <= 0 || height <= 0) return nullptr;
    auto rows = std::unique_ptr<PngRows>(new PngRows(std::move(packed), width, height));
    // Starts that do not fit the picture are not trusted: it is read from its top, as any other.
    const auto* data = reinterpret_cast<const unsigned char*>(startsData.data());
    const int rowsPerStart = startsData.size() >= 4 ? static_cast<int>(BigEndian(data)) : 0;
    // The count must match the height: at 64 rows to a start and a height of 200 there are 199 /
    // 64 = 3 numbers after the first, 16 bytes in all. A first number too large for an int turns
    // negative and is refused as well.
    if (rowsPerStart <= 0 || rowsPerStart > height ||
        startsData.size() != 4 + 4 * static_cast<std::size_t>((height - 1) / rowsPerStart)) {
        return rows;
    }
    std::vector<uint32_t> starts;
    for (std::size_t at = 4; at < startsData.size(); at += 4) {
        const uint32_t start = BigEndian(data + at);
        // Starts must rise strictly and lie within the data, since each one also marks where the
        // start before it ends.
        if (start <= (starts.empty() ? 0 : starts.back()) || start >= rows->packed.size()) {
            return rows;
        }
        starts.push_back(start);
    }
    // Set together and only once all starts have passed, so a list that fails halfway leaves
    // nothing behind.
    rows->rowsPerStart = rowsPerStart;
    rows->starts = std::move(starts);
    return rows;
}

struct PngRows::Ready {
    explicit Ready(int file) : file(file) {}
    // A copy would close the same file twice.
    Ready(const Ready&) = delete;
    ~Ready() { close(file); }
    int file;
    // The header and one check of 4 bytes for each band come first: with 4 bands the pixels begin
    // at 36 + 16 = 52.
    std::size_t pixelsStart = 0;
    std::vector<uint32_t> checks;
};

std::optional<std::string> PngRows::ReadyToDraw(std::string_view png, int width, int height) {
    const std::unique_ptr<PngRows> rows = Open(png, width, height);
    Bitmap picture = Bitmap::Blank(width, height);
    if (!rows || !rows->Read(0, height, picture)) return std::nullopt;
    // Rounded up, so that a shorter last band counts: 200 rows at 64 to a band make 4, the last
    // with 8 rows.
    const uint32_t bands = (height + kRowsPerStart - 1) / kRowsPerStart;
    ReadyHeader header{{},
                       kByteOrder,
                       static_cast<uint32_t>(width),
                       static_cast<uint32_t>(height),
                       kRowsPerStart,
                       bands};
    std::memcpy(header.signature, kReadySignature.data(), sizeof header.signature);
    std::vector<uint32_t> checks;
    for (uint32_t band = 0; band < bands; ++band) {
        const int top = static_cast<int>(band) * kRowsPerStart;
        const int bottom = std::min(height, top + kRowsPerStart);
        // One check spans the whole band, which relies on the rows of a bitmap lying one after
        // another without gaps.
        checks.push_back(CheckOf(picture.Row(top), std::size_t(bottom - top) * width * 4));
    }
    std::string bytes(reinterpret_cast<const char*>(&header), sizeof header);
    bytes.append(reinterpret_cast<const char*>(checks.data()), checks.size() * 4);
    bytes.append(reinterpret_cast<const char*>(picture.pixels.data()),
                 picture.pixels.size() * sizeof(uint32_t));
    return bytes;
}

std::unique_ptr<PngRows> PngRows::OpenReady(const std::string& file, int width, int height) {
    const int descriptor = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) return nullptr;
    // From here on `ready` owns the descriptor, and every return below closes it or hands it on.
    auto ready = std::make_unique<Ready>(descriptor);
    auto broken = [&] {
        Log::Error("Render", "The picture " + file + " is broken: build the game again");
        return nullptr;
    };
    ReadyHeader header{};
    struct stat status {};
    if (pread(descriptor, &header, sizeof header, 0) != sizeof header ||
        fstat(descriptor, &status) != 0 ||
        std::string_view(header.signature, sizeof header.signature) != kReadySignature ||
        header.byteOrder != kByteOrder || header.width != static_cast<uint32_t>(width) ||
        header.height != static_cast<uint32_t>(height) || header.rowsPerBand != kRowsPerStart ||
        width <= 0 || height <= 0 ||
        header.bands != static_cast<uint32_t>((height + kRowsPerStart - 1) / kRowsPerStart)) {
        return broken();
    }
    // The header's number of bands has been compared with the height by now, so the file alone
    // cannot ask for a huge allocation.
    ready->checks.resize(header.bands);
    const std::size_t checksSize = ready->checks.size() * 4;
    ready->pixelsStart = sizeof header + checksSize;
    const std::size_t size = ready->pixelsStart + std::size_t(width) * height * 4;
    // A file cut short or with bytes left over is refused here. The checks of the pixels
    // themselves wait until `ReadReady` reads their band, so opening stays cheap.
    if (static_cast<std::size_t>(status.st_size) != size ||
        pread(descriptor, ready->checks.data(), checksSize, sizeof header) !=
            static_cast<ssize_t>(checksSize)) {
        return broken();
    }
    auto rows = std::unique_ptr<PngRows>(new PngRows({}, width, height));
    rows->rowsPerStart = kRowsPerStart;
    rows->ready = std::move(ready);
    return rows;
}

// Takes the size from the file's own header, then has the other overload open the file again and
// check it in full. A file that is not of this kind gives null without an error in the log.
std::unique_ptr<PngRows> PngRows::OpenReady(const std::string& file) {
    const int descriptor = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) return nullptr;
    ReadyHeader header{};
    const bool isRead = pread(descriptor, &header, sizeof header, 0) == sizeof header;
    close(descriptor);
    if (!isRead || std::string_view(header.signature, sizeof header.signature) != kReadySignature ||
        header.width == 0 || header.height == 0 || header.width > kLargestSide ||
        header.height > kLargestSide) {
        return nullptr;
    }
    // Both sides are within `kLargestSide` here, so they fit an int.
    return OpenReady(file, static_cast<int>(header.width), static_cast<int>(header.height));
}

bool PngRows::ReadReady(int first, int end, Bitmap& to) {
    std::vector<uint32_t> part;
    // With 64 rows to a band and a height of 200, rows 70 to 199 touch bands 1 to 3: band 1 is
    // only partly wanted and goes through `part`, the other two are read in place. `Read` has
    // already brought the range within the picture.
    for (int band = first / kRowsPerStart; band * kRowsPerStart < end; ++band) {
        const int top = band * kRowsPerStart;
        const int bottom = std::min(height, top + kRowsPerStart);
        const std::size_t size = std::size_t(bottom - top) * width * 4;
        // A whole band goes straight to its rows; a part of one is read whole, and checked.
        const bool isWhole = top >= first && bottom <= end;
        if (!isWhole) part.resize(size / 4);
        uint32_t* into = isWhole ? to.Row(top) : part.data();
        const off_t at = static_cast<off_t>(ready->pixelsStart + std::size_t(top) * width * 4);
        // `pread` may give fewer bytes than were asked for, so it goes on from where it stopped;
        // the end of the file or an error fails the read. It does not move the file's own
        // position.
        for (std::size_t done = 0; done < size;) {
            const ssize_t got = pread(ready->file, reinterpret_cast<char*>(into) + done,
                                      size - done, at + static_cast<off_t>(done));
            if (got <= 0) return false;
            done += static_cast<std::size_t>(got);
        }
        // A whole band has already been written into the picture when its check fails, so after
        // false the rows asked for must not be used.
        if (CheckOf(into, size) != ready->checks[band]) return false;
        if (isWhole) continue;
        for (int row = std::max(first, top); row < std::min(end, bottom); ++row) {
            std::memcpy(to.Row(row), part.data() + std::size_t(row - top) * width, width * 4);
        }
    }
    return true;
}

PngRows::PngRows(std::string packed, int width, int height)
    : packed(std::move(packed)), width(width), height(height) {}

PngRows::~PngRows() = default;

bool PngRows::Resume(int row) {
    // The nearest place at or before the row: the cursor itself, or a place passed earlier.
    const auto place = std::min<std::size_t>(row / kRowsPerResume, resumes.size());
    const int resumeRow = place == 0 ? 0 : static_cast<int>(place) * kRowsPerResume;
    if (cursor && cursor->row <= row && cursor->row >= resumeRow) return true;
    const int rowSize = width * kBytesPerPixel;
    auto stream = std::make_unique<Stream>(rowSize, true);
    if (place == 0) {
        if (inflateInit(&stream->inflater) != Z_OK) return false;
        // The stream, and each place copied from it, points into `packed`, which must not change
        // or move while they exist.
        stream->inflater.next_in = reinterpret_cast<Bytef*>(packed.data());
        stream->inflater.avail_in = static_cast<uInt>(packed.size());
    } else {
        const Stream& from = *resumes[place - 1];
        // Copied rather than used itself, so that the place remains for later reads. The cast is
        // there because zlib takes its source as non-const.
        if (inflateCopy(&stream->inflater, const_cast<z_stream*>(&from.inflater)) != Z_OK)
            return false;
        stream->row = from.row;
        stream->above = from.above;
    }
    cursor = std::move(stream);
    return true;
}

bool PngRows::ReadFromStart(int first, int end,
                            const std::function<void(int, const unsigned char*)>& use) {
    // One for each thread, its buffers kept between calls. The row handed to `use` lies in them
    // and holds only until `use` returns.
    static thread_local Inflater inflater;
    const int rowSize = width * kBytesPerPixel;
    // Each start's data is inflated in one go: it ends where the next begins, on the empty block
    // of a full flush, and closed by an empty last block it reads as a stream of its own.
    for (auto start = static_cast<std::size_t>(first / rowsPerStart);
         static_cast<int>(start) * rowsPerStart < end; ++start) {
        const int top = static_cast<int>(start) * rowsPerStart;
        const int bottom = std::min(height, top + rowsPerStart);
        // A zlib header is 2 bytes, and this decompressor takes bare deflate data. Later starts
        // need no such step, as they begin within the stream.
        const std::size_t from = start == 0 ? 2 : starts[start - 1];  // past the stream's header
        const bool isLast = start == starts.size();
        const std::size_t to = isLast ? packed.size() : starts[start];
        if (from >= to) return false;
        const auto* data = reinterpret_cast<const unsigned char*>(packed.data());
        inflater.packed.assign(data + from, data + to);
        // A final block of fixed codes holding nothing but its end mark. It can be put on as whole
        // bytes because a full flush ends on a byte boundary.
        if (!isLast) inflater.packed.insert(inflater.packed.end(), {0x03, 0x00});
        const auto lineSize = static_cast<std::size_t>(rowSize) + 1;
        inflater.rows.resize(lineSize * (bottom - top));
        // libdeflate reports success even when fewer bytes come out than there is room for, if it
        // is given somewhere to say how many. The count must therefore be compared, or a short
        // start would leave rows of old data.
        std::size_t inflated = 0;
        if (libdeflate_deflate_decompress(inflater.decompressor, inflater.packed.data(),
                                          inflater.packed.size(), inflater.rows.data(),
                                          inflater.rows.size(), &inflated) != LIBDEFLATE_SUCCESS ||
            inflated != inflater.rows.size()) {
            return false;
        }
        // A row that starts afresh cannot be filtered against the row above, which is not read.
        if (inflater.rows[0] >= 2) return false;
        // Its bytes are never read: the first row has filter 0 or 1 here, and neither looks at the
        // row above. Its length, set by the first picture read, therefore does not matter.
        static const std::vector<unsigned char> nothingAbove(rowSize);
        const unsigned char* above = nothingAbove.data();
        for (int row = top; row < bottom && row < end; ++row) {
            unsigned char* line = inflater.rows.data() + lineSize * (row - top);
            if (!Unfilter(line[0], line + 1, above, rowSize)) return false;
            above = line + 1;
            // Rows of the start that lie before `first` are still unfiltered, as the rows below
            // build on them, but are not handed out.
            if (row >= first) use(row, line + 1);
        }
    }
    return true;
}

bool PngRows::ReadHalved(int first, int end, Bitmap& to) {
    first = std::max(first, 0);
    end = std::min(end, height);
    if (first >= end) return true;
    // Halving works only from starts, and from an even row, so that rows pair up as in the whole
    // picture. Otherwise it returns false with nothing written.
    if (rowsPerStart == 0 || ready || first % 2 != 0 || to.width != width / 2 ||
        to.height != height / 2) {
        return false;
    }
    std::vector<uint32_t> pair(static_cast<std::size_t>(width) * 2);
    return ReadFromStart(first, end, [&](int row, const unsigned char* rgba) {
        // Even rows fill the first half of `pair`, odd ones the second, and a result is made at
        // each odd row. An even row that comes last gives nothing: a height of 5 makes 2 rows,
        // from 0 and 1 and from 2 and 3.
        CopyRow(rgba, width, pair.data() + (row % 2) * width);
        if (row % 2 == 1 && row / 2 < to.height) {
            Bitmap::HalveRows(pair.data(), pair.data() + width, to.Row(row / 2), to.width);
        }
    });
}

bool PngRows::Read(int first, int end, Bitmap& to) {
    first = std::max(first, 0);
    end = std::min(end, height);
    if (first >= end) return true;
    if (to.width != width || to.height != height) return false;
    // Asked before the starts, because a ready picture has `rowsPerStart` set too but no packed
    // data to inflate.
    if (ready) return ReadReady(first, end, to);
    if (rowsPerStart > 0) {
        return ReadFromStart(first, end, [&](int row, const unsigned char* rgba) {
            CopyRow(rgba, width, to.Row(row));
        });
    }
    if (!Resume(first)) return false;
    while (cursor->row < end) {
        Stream& stream = *cursor;
        // Places are kept in order, the first at row `kRowsPerResume`, which is how `Resume` finds
        // them by index. Passing a row again keeps no second one.
        if (stream.row % kRowsPerResume == 0 && stream.row > 0 &&
            static_cast<std::size_t>(stream.row / kRowsPerResume) > resumes.size()) {
            auto place = std::make_unique<Stream>(static_cast<int>(stream.above.size()), false);
            if (inflateCopy(&place->inflater, &stream.inflater) != Z_OK) {
                cursor.reset();
                return false;
            }
            place->row = stream.row;
            place->above = stream.above;
            resumes.push_back(std::move(place));
        }
        if (!stream.Next()) {
            // The stream has stopped partway through a row, so it is thrown away; the next read
            // begins again from a kept place or the top.
            cursor.reset();
            return false;
        }
        // `Next` has already moved on, so the row just read is `row - 1`. For a `first` of 10, row
        // 9 leaves `row` at 10 and is skipped, while row 10 leaves it at 11 and is copied.
        if (stream.row > first) stream.CopyTo(to.Row(stream.row - 1));
    }
    return true;
}

}  // namespace corvane::engine
