#pragma once

#include <array>
#include <cstdint>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Bitmap.h"

namespace corvane::engine {

class PngRows;

/// A picture that can be drawn: an atlas page, a page of glyphs, a video frame.
class Texture {
public:
    /// How often a picture is halved to draw it small.
    static constexpr int kSmallestLevel = 2;

    /// What a renderer keeps of it on the graphics card.
    struct DeviceCopy {
        virtual ~DeviceCopy() = default;
    };

    /// A PNG file, read when it is first drawn and dropped when it has long gone unused.
    Texture(std::string file, int width, int height);
    /// Pixels that the caller makes, and may change through `Edit`.
    explicit Texture(Bitmap pixels);
    Texture(const Texture&) = delete;
    ~Texture();

    int Width() const { return width; }
    int Height() const { return height; }
    bool IsFile() const { return !file.empty(); }
    /// Where its picture is read from; empty for pixels made in code.
    const std::string& File() const { return file; }
    bool IsLoaded() const { return deviceCopy || !levels[0].pixels.empty(); }

    /// The pixels, for changing all of them or those of an area. The size must stay.
    Bitmap& Edit() { return Edit({0, 0, width, height}); }
    Bitmap& Edit(PixelRect area);
    /// A file's picture without colour; pixels made in code stay as they are.
    Texture& Grey();

    // For renderers.
    /// The picture at a size, halved `level` times; a size that goes undrawn for long is let go.
    const Bitmap& Pixels(int level = 0);
    /// The same, of which only `area` (in pixels of that size) is sure to be right. A grey page,
    /// and a smaller size of a page that is held at a larger one, are made only where they are
    /// drawn: a few locked icons, or a few sprites drawn small, cost little.
    const Bitmap& Pixels(int level, PixelRect area);
    /// Tells it, before any `Pixels` of a frame, that the frame draws this area (in pixels of that
    /// size) at this size: the bands of a big page that a frame needs are read in one go.
    void Want(int level, PixelRect area);
    /// What was edited since the last call.
    PixelRect TakeChanges();
    /// Grows with every `Edit`, so that a drawing of the pixels can tell that it is out of date.
    unsigned EditCount() const { return editCount; }
    /// Frees what can be read again.
    void DropPixels();
    /// Keeps it loaded for a while.
    void MarkUsed() {
        idleSeconds = 0;
        isListed = true;
    }
    /// Reads, sharing the pages out among the threads, what this frame wants of them and is not
    /// read yet, bands of full sizes and pages drawn only small: after the frame's every `Want`,
    /// before `Pixels`. With `mostRows`, for what may wait, no more bands or pages once that many
    /// rows are taken.
    struct Reads {
        std::size_t rows;  ///< read now
        bool isAllRead;    ///< of what is wanted
    };
    static Reads ReadWantedBands(std::size_t mostRows = 0);
    /// Reads whole the pages in `folder` that are baked ready to draw (those of the loading
    /// screen), so that the first frame finds them read: a page's texture takes it when a frame
    /// first wants its full size. Any thread may call it, before the first frame; a page that is
    /// broken is left for its texture to read and tell. From then on, each other page is opened,
    /// on a thread of its own, as soon as its texture is made, and not when it is first drawn.
    static void ReadAhead(const std::string& folder);
    /// Lets go of the pages read ahead, and opened ahead, that no texture took, and opens pages
    /// only when they are drawn again.
    static void DropReadAhead();
    /// Reads, on a thread of its own, the bands under `area` (in pixels of the full size) that the
    /// page does not hold yet, for a screen about to show it: the frame that first draws them
    /// takes them as read. No frame waits for it: what is not read by then, the frame reads
    /// itself. What no frame takes within a few seconds is let go.
    void ReadAreaAhead(PixelRect area);
    /// Waits until the areas asked for so far are read ahead, for tests.
    static void FinishReadingAreasAhead();
    /// Lets time pass for every texture, and unloads the files that nobody has drawn for long.
    static void Age(float seconds);
    /// Once after each scene change, lets go of the files that the new scene's first list leaves
    /// out, before that list is drawn: the two scenes' pages never add up.
    static void SettleScene();
    static void DropDeviceCopies();
    /// Grows when a texture is destroyed, which spoils the draw lists made before.
    static unsigned DestroyedCount();

    std::unique_ptr<DeviceCopy> deviceCopy;

private:
    Bitmap& Level(int level);
    void MakeArea(int level, PixelRect area);
    bool IsMadeByArea(int level) const;
    /// Whether those of the bands of the full size are few enough to read only them.
    bool IsFew(const std::vector<bool>& bands) const;
    /// Whether `area`, within the picture at that size, is made already.
    bool IsAreaMade(int level, PixelRect area) const;
    /// Whether the picture at a smaller size, or at one between it and the full size, already
    /// holds `area` (in pixels of that size), so that drawing it reads nothing.
    bool IsHeld(int level, PixelRect area) const;
    void ForgetLevel(int level);
    /// Of a file's full size, reads the bands that hold `rows` and those that this frame wants.
    /// False if the file cannot be read by bands.
    bool MakeBands(int firstRow, int endRow);
    bool OpenBands();
    /// Reads every band wanted and not read yet; false if the file turns out to be broken.
    /// Touches nothing but this page, so that pages may be read side by side.
    bool ReadBands();
    /// Readies the page to read the bands that this frame wants and `Pixels` would read, and
    /// tells how many those are.
    std::size_t BandsToRead();
    /// How many those are, touching nothing.
    std::size_t UnreadBands() const;
    /// Whether this frame draws it only at smaller sizes, of which it holds none, so that it is
    /// read whole at half its size.
    bool IsReadWholeSmall() const;
    /// Of a page that `IsReadWholeSmall`, when its bytes can be read from starts, readies the
    /// sizes that the reader it adds to `readers` makes, and says so.
    bool ReadSmallFromStarts(std::string_view bytes,
                             std::vector<std::unique_ptr<PngRows>>& readers);
    /// Takes the page read ahead for it, if there is one, as if the bands that this frame wants
    /// were read from the file.
    bool TakeReadAhead();
    /// Takes the bands of its full size read ahead for a screen that it holds not yet; false if
    /// there were none.
    bool TakeAreasAhead();
    /// Lets go of the bands that have gone undrawn for `unloadSeconds`.
    void AgeBands(float seconds, float unloadSeconds);
    void GiveBackBand(std::size_t band);
    /// The same for a smaller size: a screen that keeps drawing a few sprites of a big page small
    /// keeps only their bands, and what it draws again elsewhere is made again there.
    void MarkSizeBands(int level, PixelRect area);
    void AgeSizeBands(int level, float seconds, float unloadSeconds);
    void GiveBackSizeBand(int level, std::size_t band);
    /// Counts the bands of `area`, about to be made, as held again, and tells what to make: the
    /// area, or the whole rows of its bands where a size made whole gave them back.
    PixelRect HoldSizeBands(int level, PixelRect area);

    std::string file;
    int width;
    int height;
    std::array<Bitmap, kSmallestLevel + 1> levels;
    std::unique_ptr<Texture> grey;
    Texture* colour = nullptr;  ///< of a grey page, the page it is made from
    /// Of each size made by area, the areas made so far.
    std::array<std::vector<PixelRect>, kSmallestLevel + 1> madeAreas;
    /// The one that held the last area asked after: the next, often of the same picture, is
    /// looked for there first.
    mutable std::size_t lastMadeFound = 0;
    unsigned madeByArea = 0;  ///< the sizes made by area, one bit each
    PixelRect changes;
    unsigned editCount = 0;
    float idleSeconds = 0;
    std::array<float, kSmallestLevel + 1> levelIdleSeconds{};
    bool isListed = false;      ///< by the list of this frame
    unsigned drawnLevels = 0;   ///< the sizes drawn since the last frame, one bit each
    unsigned wantedLevels = 0;  ///< the sizes this frame will draw
    /// Of a file's full size read by bands, the reader, the bands read, those this frame wants and
    /// those it drew, and how long each band read has gone undrawn.
    std::unique_ptr<PngRows> bandReader;
    /// The reader of a page that is opened ahead of the first frame.
    std::future<std::unique_ptr<PngRows>> opening;
    /// How long the reader has read no band: one that a screen at rest no longer needs is let go,
    /// and the file opened again for the next band.
    float readerIdleSeconds = 0;
    std::vector<bool> bandsMade;
    std::vector<bool> bandsWanted;
    std::vector<bool> bandsDrawn;
    std::vector<float> bandIdleSeconds;
    /// Set by a scene change: the new scene's first frame keeps only the bands that it draws.
    bool isSettlingBands = false;
    /// Of a smaller size, the bands drawn since the last frame and how long each has gone undrawn
    /// (below zero once given back), for the memory that `held` is.
    struct SizeBands {
        const void* held = nullptr;
        bool wasWhole = false;  ///< when it was met: all its areas are then whole rows
        std::vector<uint8_t> drawn;
        std::vector<float> idleSeconds;
    };
    std::array<SizeBands, kSmallestLevel> sizeBands;  ///< of sizes 1 and on
};

}  // namespace corvane::engine
