#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/render/Bitmap.h"

namespace corvane::engine {

/// Reads the rows of a PNG of the kind the baker writes (eight bits of RGBA, not interlaced) a
/// band at a time, in any order, so that a big atlas page holds in memory only the bands that are
/// drawn. A page that `Write` made says where reading can start afresh, every `kRowsPerStart`
/// rows, so that a band costs only its own rows and bands far apart can be read side by side.
/// Of any other PNG it keeps, every so many rows passed, a place where reading can resume, so that
/// a band deep in the page costs only the rows since the place before it.
class PngRows {
public:
    /// Rows between two places where reading can resume, in a picture that says of none.
    static constexpr int kRowsPerResume = 256;
    /// Rows between two places where reading can start afresh, in a picture that `Write` made.
    static constexpr int kRowsPerStart = 32;

    /// The picture as a PNG that any reader decodes as `Bitmap::EncodePng` would have written it,
    /// which also says where reading can start afresh, in a chunk that other readers skip.
    static std::string Write(const Bitmap& picture);

    /// Nothing when the bytes are not such a PNG of this size.
    static std::unique_ptr<PngRows> Open(std::string_view bytes, int width, int height);

    /// The picture ready to draw: its rows as `Read` gives them, unpacked, each band of
    /// `kRowsPerStart` rows with a check of its own, so that a page can be read as fast as the disk
    /// hands it over. Nothing when `png` is not a picture that `Open` reads at this size.
    static std::optional<std::string> ReadyToDraw(std::string_view png, int width, int height);
    /// Reads the rows of `file`, written by `ReadyToDraw`, as they are asked for. Nothing when
    /// there is no such file; when it is not one of this size, it is told and nothing is given.
    static std::unique_ptr<PngRows> OpenReady(const std::string& file, int width, int height);
    /// The same, of the size that the file says it is; nothing, and nothing told, when it says
    /// of none.
    static std::unique_ptr<PngRows> OpenReady(const std::string& file);
    PngRows(const PngRows&) = delete;
    ~PngRows();

    /// Writes rows [first, end), as `Bitmap::Decode` would give them, into the same rows of `to`,
    /// which is as large as the picture. False when the picture turns out to be broken.
    bool Read(int first, int end, Bitmap& to);
    /// Of a picture that says where reading can start afresh, rows [first, end) halved, as
    /// `Bitmap::Halved` would make them, into `to`, which is as large as the halved picture.
    /// `first` is even. False when the picture says of no start, is one ready to draw, or turns out
    /// to be broken.
    bool ReadHalved(int first, int end, Bitmap& to);
    /// Whether the picture says where reading can start afresh. Then `Read` touches nothing but
    /// the rows it writes, and reads of rows apart may run at once on several threads.
    bool IsReadFromStarts() const { return rowsPerStart > 0; }
    /// Rows between two places where reading can start afresh; 0 when the picture says of none.
    int RowsPerStart() const { return rowsPerStart; }
    int Width() const { return width; }
    int Height() const { return height; }

private:
    struct Stream;
    PngRows(std::string packed, int width, int height);
    /// Reads from the start at or before `first`, and hands on each of rows [first, end), its
    /// number and its straight RGBA.
    bool ReadFromStart(int first, int end,
                       const std::function<void(int, const unsigned char*)>& use);
    bool Resume(int row);

    std::string packed;  ///< the picture's compressed data, its chunks joined
    int width;
    int height;
    /// Of a picture that says where reading can start afresh, how many rows apart, and where in
    /// `packed` each start after the first begins.
    int rowsPerStart = 0;
    std::vector<uint32_t> starts;
    std::unique_ptr<Stream> cursor;
    /// Where reading stood at each multiple of `kRowsPerResume` rows passed so far.
    std::vector<std::unique_ptr<Stream>> resumes;
    /// Of a picture ready to draw: the file, held open, and each band's check.
    struct Ready;
    std::unique_ptr<Ready> ready;
    bool ReadReady(int first, int end, Bitmap& to);
};

}  // namespace corvane::engine
