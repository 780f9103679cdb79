#include "engine/render/PngRows.h"

#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace corvane::engine {

namespace {

constexpr int kBytesPerPixel = 4;
constexpr std::string_view kSignature = "\x89PNG\r\n\x1a\n";

uint32_t BigEndian(const unsigned char* at) {
    return uint32_t{at[0]} << 24 | uint32_t{at[1]} << 16 | uint32_t{at[2]} << 8 | at[3];
}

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

uint32_t Premultiplied(const unsigned char* rgba) {
    const uint32_t alpha = rgba[3];
    if (alpha == 0) return 0;
    auto channel = [&](int i) -> uint32_t {
        return alpha == 255 ? rgba[i] : (rgba[i] * alpha + 127) / 255;
    };
    return alpha << 24 | channel(0) << 16 | channel(1) << 8 | channel(2);
}

}  // namespace

/// A place in the picture: the inflater's state, the next row and the row above it.
struct PngRows::Stream {
    z_stream inflater{};
    int row = 0;
    std::vector<unsigned char> above;
    std::vector<unsigned char> line;  ///< the row being read, its filter byte first

    /// A place kept to resume from needs no row of its own being read.
    Stream(int rowSize, bool isReading) : above(rowSize), line(isReading ? rowSize + 1 : 0) {}
    Stream(const Stream&) = delete;
    ~Stream() { inflateEnd(&inflater); }
};

std::unique_ptr<PngRows> PngRows::Open(std::string_view bytes, int width, int height) {
    if (!bytes.starts_with(kSignature)) return nullptr;
    std::string packed;
    bool isHeaderRight = false;
    for (std::size_t at = kSignature.size(); at + 12 <= bytes.size();) {
        const auto* chunk = reinterpret_cast<const unsigned char*>(bytes.data() + at);
        const uint32_t length = BigEndian(chunk);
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
        } else if (type == "IEND") {
            break;
        }
        at += length + 12;
    }
    if (!isHeaderRight || packed.empty() || width <= 0 || height <= 0) return nullptr;
    return std::unique_ptr<PngRows>(new PngRows(std::move(packed), width, height));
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
        stream->inflater.next_in = reinterpret_cast<Bytef*>(packed.data());
        stream->inflater.avail_in = static_cast<uInt>(packed.size());
    } else {
        const Stream& from = *resumes[place - 1];
        if (inflateCopy(&stream->inflater, const_cast<z_stream*>(&from.inflater)) != Z_OK)
            return false;
        stream->row = from.row;
        stream->above = from.above;
    }
    cursor = std::move(stream);
    return true;
}

bool PngRows::NextRow() {
    Stream& stream = *cursor;
    if (stream.row % kRowsPerResume == 0 && stream.row > 0 &&
        static_cast<std::size_t>(stream.row / kRowsPerResume) > resumes.size()) {
        auto place = std::make_unique<Stream>(static_cast<int>(stream.above.size()), false);
        if (inflateCopy(&place->inflater, &stream.inflater) != Z_OK) return false;
        place->row = stream.row;
        place->above = stream.above;
        resumes.push_back(std::move(place));
    }
    stream.inflater.next_out = stream.line.data();
    stream.inflater.avail_out = static_cast<uInt>(stream.line.size());
    while (stream.inflater.avail_out > 0) {
        const int result = inflate(&stream.inflater, Z_SYNC_FLUSH);
        if (result == Z_STREAM_END && stream.inflater.avail_out == 0) break;
        if (result != Z_OK) return false;
    }
    const int size = static_cast<int>(stream.above.size());
    if (!Unfilter(stream.line[0], stream.line.data() + 1, stream.above.data(), size)) return false;
    std::memcpy(stream.above.data(), stream.line.data() + 1, size);
    ++stream.row;
    return true;
}

bool PngRows::Read(int first, int end, Bitmap& to) {
    first = std::max(first, 0);
    end = std::min(end, height);
    if (first >= end) return true;
    if (to.width != width || to.height != height || !Resume(first)) return false;
    while (cursor->row < end) {
        const int row = cursor->row;
        if (!NextRow()) {
            cursor.reset();
            return false;
        }
        if (row < first) continue;
        const unsigned char* rgba = cursor->above.data();
        uint32_t* pixel = to.Row(row);
        for (int x = 0; x < width; ++x) pixel[x] = Premultiplied(rgba + x * kBytesPerPixel);
    }
    return true;
}

}  // namespace corvane::engine
