#pragma once

#include <memory>
#include <string>

#include "engine/render/Bitmap.h"

namespace corvane::engine {

/// Reads the rows of a PNG of the kind the baker writes (eight bits of RGBA, not interlaced) a
/// band at a time, in any order, so that a big atlas page holds in memory only the bands that are
/// drawn. It keeps the packed picture and, every so many rows, a place where reading can resume,
/// so that a band deep in the page costs only the rows since the place before it.
class PngRows {
public:
    /// Rows between two places where reading can resume.
    static constexpr int kRowsPerResume = 256;

    /// Nothing when the bytes are not such a PNG of this size.
    static std::unique_ptr<PngRows> Open(std::string_view bytes, int width, int height);
    PngRows(const PngRows&) = delete;
    ~PngRows();

    /// Writes rows [first, end), as `Bitmap::Decode` would give them, into the same rows of `to`,
    /// which is as large as the picture. False when the picture turns out to be broken.
    bool Read(int first, int end, Bitmap& to);

private:
    struct Stream;
    PngRows(std::string packed, int width, int height);
    bool Resume(int row);
    bool NextRow();

    std::string packed;  ///< the picture's compressed data, its chunks joined
    int width;
    int height;
    std::unique_ptr<Stream> cursor;
    /// Where reading stood at each multiple of `kRowsPerResume` rows passed so far.
    std::vector<std::unique_ptr<Stream>> resumes;
};

}  // namespace corvane::engine
