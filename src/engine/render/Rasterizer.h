#pragma once

#include <array>
#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "engine/render/Bitmap.h"
#include "engine/render/DrawList.h"

namespace corvane::engine {

/// Draws a list without a graphics card, filtered as one would, on all cores. Drawing again into
/// the same target redraws only the tiles whose picture changes.
class Rasterizer {
public:
    Rasterizer() = default;
    Rasterizer(const Rasterizer&) = delete;
    ~Rasterizer();

    /// Returns the areas of `target` that changed, in rows from the top.
    const std::vector<PixelRect>& Draw(const DrawList& list, Color background, Bitmap& target);
    /// Draws as `Draw` does, but returns without waiting for the pixels that other threads are
    /// still filling. `Finish` must follow before any texture drawn changes or goes, or `target`
    /// is read.
    void Begin(const DrawList& list, Color background, Bitmap& target);
    /// Waits for what `Begin` left, and returns the areas of its target that changed.
    const std::vector<PixelRect>& Finish();
    /// The target no longer holds what was drawn into it, though its memory may be where it was
    /// (a window's, made anew): the next drawing fills all of it.
    void ForgetTarget() { lastTarget = nullptr; }

    /// Whether this processor fetches texels from scattered places together quicker than one by
    /// one.
    static bool FetchesTogetherQuickly();
    /// Whether to blend several pixels in one step where the processor can; the picture is the
    /// same either way. For tests.
    static inline bool isVectorised = true;
    /// Whether eight pixels are worked out in one step where the processor can, their texels
    /// fetched together: quicker where such fetches are. The picture is the same either way.
    static inline bool isWide = FetchesTogetherQuickly();
    /// Whether each pixel's two texels side by side are fetched and mixed together where the
    /// processor can, as they are in a span that reads along one row. For tests.
    static inline bool isPaired = true;
    /// Whether a tile is drawn only from the last triangles that hide all of it with opaque
    /// texels, and is not drawn again when only what lies beneath them changes. The picture is the
    /// same either way. For tests.
    static inline bool isHiding = true;
    /// Whether the last list drawn had what shows from a later frame, its pictures not all read.
    static bool IsWarmingLeft() { return isWarmingLeft; }

private:
    /// A value that changes evenly over the screen.
    struct Slope {
        float atOrigin, perX, perY;
    };
    /// Which blocks of a picture's texels are all clear, and which all opaque, counted so that
    /// whether an area is either takes four reads: what a large triangle draws from clear texels
    /// only is not worked out, and what lies beneath opaque ones is not drawn.
    struct TexelBlocks {
        enum class State : uint8_t { Unknown, Clear, Opaque, Drawn };

        const Texture* texture;
        const uint32_t* pixels;
        unsigned editCount, destroyedCount;
        int columns, rows;
        std::vector<State> states;
        /// Of the blocks not known to be clear, above and left; made once a large triangle reads
        /// them.
        std::vector<uint32_t> sums;
        std::vector<PixelRect> looked;  ///< the last areas whose blocks were looked at
        bool isUsed;
        /// Whether `sums` holds what `states` say: not before they are first counted, when every
        /// block is still unknown.
        bool isCounted = true;

        /// Of the blocks that hold the texels from (left, top) to (right, bottom), those included,
        /// how many are not known to be clear.
        uint32_t CountNotClear(int left, int top, int right, int bottom) const;
        /// Whether those blocks are all known to be opaque.
        bool IsOpaque(int left, int top, int right, int bottom) const;
        /// Whether the texels of `area`, which lies within texels that are right, are all clear:
        /// the blocks not looked at yet are looked at there, texel by texel.
        bool IsClear(const Bitmap& texels, PixelRect area) const;
        /// Brings `sums` up to `states`.
        void Count();
    };
    struct Triangle {
        std::array<Vec2, 3> corners;  ///< from top to bottom
        const Bitmap* texels;
        const TexelBlocks* clearBlocks;  ///< for a large one
        /// For one drawn opaque, large enough to hide a tile.
        const TexelBlocks* opaqueBlocks;
        /// The texels that it may read, filtering included, which are sure to be right.
        PixelRect held;
        Slope u, v;
        std::array<Slope, 4> rgba;
        bool isPlain;        ///< opaque white all over: texels are drawn as they are
        bool isOpaque;       ///< of full opacity all over: opaque texels are drawn opaque
        uint64_t signature;  ///< what decides its pixels
        uint32_t age = 0;    ///< for how many frames before this one it has been the same
        /// Whether each row of the texels that it may read is of one colour, as in a patch of
        /// plain colour or a band of a frame drawn long.
        bool isEvenAlongRows = false;
        /// The leftmost of them.
        int firstColumn = 0;
    };
    /// Columns of pixels, from `left` up to `right`.
    struct Run {
        int left, right;
    };
    /// How many pictures between moving triangles a tile may keep.
    static constexpr int kMiddles = 2;
    /// Of a tile's piece, the triangles from `start` up to `end` that one of its middles, `slot`,
    /// holds.
    struct Middle {
        uint32_t start = 0, end = 0;
        int slot = 0;
        bool isNew = false;
    };
    /// A tile, or tiles side by side, drawn with the triangles from `from` on: over a copy of the
    /// base when `isOnBase`, which then holds the triangles before `from` that reach it (and which
    /// is brought up to there first if it holds only those before `held`; in a tile that the
    /// triangles from `held` on hide, nothing of what it held shows), or else over nothing.
    /// Those of each of its `middles` are not drawn: the tile's middle, which holds them, is laid
    /// in their place (drawn anew first when it `isNew`).
    /// When `isUnderTop`, only those up to `to` are drawn, and the tile's top, which holds the
    /// rest, is laid over them (drawn anew first when `isTopNew`).
    struct Piece {
        Run run;
        uint32_t tile = 0;  ///< the index of the tile, for what it keeps
        uint32_t from;
        uint32_t held;
        bool isOnBase;
        uint32_t to = 0;
        bool isUnderTop = false;
        bool isTopNew = false;
        std::array<Middle, kMiddles> middles{};
        int middleCount = 0;
        /// Whether it is drawn over a copy of its under, not of the base.
        bool isOnUnder = false;
        /// Whether the triangles from `from` on hide all of it, so that it is drawn over what it
        /// holds.
        bool isOverHidden = false;
        /// Where the tile is copied to its under, once the triangles before it are drawn: at the
        /// index `underAt`, when `isUnderNew`.
        uint32_t underAt = 0;
        bool isUnderNew = false;
    };
    struct Band {
        int top, bottom;
        std::vector<Run> runs;
        std::vector<Piece> pieces;  ///< from left to right, as the runs
    };
    /// What the base keeps of a tile: the picture of the first `count` of the triangles that
    /// reach it, while those are as they were (`signature`).
    struct TileBase {
        uint32_t count = 0;
        uint64_t signature = 0;
    };
    /// What the under keeps of a tile: the picture, as it was drawn, of the first `count`
    /// triangles that reach it, while those are as they were (`signature`); and how many it is to
    /// hold, and for how many frames running fewer have stayed the same.
    struct TileUnder {
        uint32_t count = 0;
        uint64_t signature = 0;
        uint32_t wanted = 0;
        uint32_t framesBelow = 0;
    };
    /// What the top, or the middle, keeps of a tile: the picture, over nothing, of `count` of its
    /// triangles that stand still from `start` on, while those are as they were (`signature`).
    /// The top holds the last of them beneath the cover, above the last that moves; the middle
    /// the most that stand together between two that move. Either is drawn only once the same
    /// triangles have stood so in two frames running, so that a tile whose moving triangles take
    /// turns draws them as it did.
    struct TileLayer {
        uint32_t count = 0;
        uint32_t start = 0;
        uint64_t signature = 0;
        bool isDrawn = false;
        /// Once drawn, where in the tile it is not clear: all that is laid of it; and whether it
        /// is opaque all over the tile.
        PixelRect shown{};
        bool isOpaque = false;

        bool IsSame(const TileLayer& other) const {
            return count == other.count && start == other.start && signature == other.signature;
        }
    };
    /// What the triangles of this frame make of a tile, found as they are gone through in order.
    struct Reach {
        /// Of a tile's first triangles, those that are alike in some way: how many, what they are,
        /// and the index after the last of them.
        struct Leading {
            uint32_t count = 0;
            uint64_t signature = 0;
            uint32_t end = 0;
        };
        /// The index of the first triangle that shows in it: those before it lie wholly beneath
        /// triangles that hide it.
        uint32_t start = 0;
        uint32_t count = 0;
        Leading still;      ///< of the first triangles, those that have stood still a while
        uint32_t from = 0;  ///< the index after the last triangle that its base holds
        bool isStillSoFar = true;
        /// The index after the last that has not stood still a while.
        uint32_t movingEnd = 0;
        /// Of the triangles after that one and beneath the cover, all still: how many, what they
        /// are, and about how much of the tile they cover.
        uint32_t stillAfterCount = 0;
        uint64_t stillAfterSignature = 0;
        float stillAfterArea = 0;
        /// About how much of the tile what has not stood still a while covers, beneath the
        /// cover, and what stands still above the first of those.
        float movingArea = 0, stillAboveArea = 0;
        /// The same for the few groups of still ones between two that are not, those that cover
        /// the most of the tile; with the index of the first, and of the one that is not still
        /// after them.
        struct Between {
            uint32_t count = 0;
            uint64_t signature = 0;
            float area = 0;
            uint32_t start = 0, end = 0;
        };
        std::array<Between, kMiddles> middles{};
        /// Of the first triangles, those unchanged since the last frame.
        bool isSameSoFar = true;
        Leading same;
        /// The index after the last triangle that its under holds.
        uint32_t underFrom = 0;
        /// Where the under is to be taken: the index after the triangle that makes up its count,
        /// and what they are.
        uint32_t underAt = 0;
        uint64_t underSignature = 0;
    };
    struct Aged {
        uint64_t signature;
        uint32_t frames;
    };

    /// What a triangle's corners and page decide before its texels are read, and the triangle
    /// last readied from them: both kept for the next frame, in which most corners are as they
    /// were.
    struct Shape {
        std::array<DrawList::PixelVertex, 3> given{};  ///< as the list gave them
        const Texture* texture = nullptr;
        unsigned destroyedCount = 0;
        bool isFlat = true;  ///< too thin to draw
        int level = 0;
        PixelRect reach{};
        Slope u{}, v{};  ///< in fractions of the page
        float span = 0;
        float uLeast = 0, uMost = 0, vLeast = 0, vMost = 0;
        float area = 0;
        /// The texels it was last readied over, and what that gave.
        const uint32_t* pixels = nullptr;
        int width = 0, height = 0;
        unsigned editCount = 0;
        bool isReady = false;
        Triangle ready{};
        /// Of the tiles that its bounds span on the screen, `tiles`, a bit for each that it may
        /// change a pixel of, row after row: worked out when the changes are first found after
        /// it is readied anew, so that what stands still is looked at once.
        PixelRect tiles{};
        std::vector<uint64_t> reachedTiles;
        bool isFootprintKnown = false;
        /// The tiles that it hides with the one before it, as `hiding` holds them, while both and
        /// the screen are as they were (`hidingSignature`).
        uint64_t hidingSignature = 0;
        std::vector<uint32_t> hides;
    };
    /// The shapes of the triangles of the list, of what it hides and of what shows from a later
    /// frame, in their order.
    enum ShapeList : uint8_t { kDrawn, kHidden, kWarming };
    std::array<std::vector<Shape>, 3> shapes;
    /// Brings the shape up to these corners, working it out again only if they changed.
    static void Shaped(Shape& shape, std::array<const DrawList::PixelVertex*, 3> corners,
                       const Texture& texture);
    /// What `Prepare` does with a triangle: tells its page the size it needs, makes the texels it
    /// reaches at that size, or readies it to fill.
    enum class Use : uint8_t { Want, Make, Fill };
    void Prepare(Shape& shape, Texture& texture, Use use);
    /// Where the texels of a triangle's picture are clear or opaque, learnt as its `area` is
    /// drawn and kept while the picture is drawn.
    TexelBlocks* BlocksOf(const Texture& texture, const Bitmap& texels, PixelRect area);
    /// Looks at the blocks wholly inside `area`, whose texels are right.
    static void Learn(TexelBlocks& blocks, const Bitmap& texels, PixelRect area);
    /// The bits of its shape's `reachedTiles` for the triangle `t`, which spans these tiles.
    const uint64_t* ReachedTiles(std::size_t t, PixelRect tiles);
    /// Tells each triangle for how long it has stood still.
    void AgeTriangles();
    /// Finds the tiles that each triangle, alone or with the one before it, covers with opaque
    /// texels, so that what lies beneath is neither drawn nor counted.
    void FindHiding(const Bitmap& target);
    /// Whether the texels that the triangle reads for the pixels of `tile` are all opaque.
    static bool IsOpaqueOver(const Triangle& triangle, PixelRect tile);
    /// Work for all threads that draws each piece of those bands with the triangles from its own
    /// up to `end`, over what the base holds of it or else over `clear`, and lays `over` on top
    /// if there is one.
    std::function<void()> PaintBands(const std::vector<Band>& where, std::size_t end,
                                     uint32_t clear, const Bitmap* over, Bitmap& target);
    /// Draws the pieces of one band over what lies beneath them.
    void PaintBand(const Band& band, std::size_t end, uint32_t clear, Bitmap& target);
    /// Lays that part of a picture over nothing onto the same part of the target.
    static void Lay(const Bitmap& over, PixelRect area, Bitmap& target);
    /// Where in that part of a picture over nothing it is not clear, and whether it is opaque all
    /// over it.
    static PixelRect Shown(const Bitmap& over, PixelRect area, bool& isOpaque);
    /// Redraws the cover when the triangles that the list ends with have changed.
    void KeepCover(uint64_t seed, const Bitmap& target);
    /// Finds the tiles whose triangles are not those of the last frame, and what each draws.
    void FindChanges(uint64_t seed, std::size_t coverStart, const Bitmap& target);
    static void Fill(const Triangle& triangle, const Band& band, Bitmap& target);
    /// Fills the triangles from `from` up to `to` over the band, passing over those that lie
    /// wholly above, below or beside its runs without reading them.
    void FillEach(std::size_t from, std::size_t to, const Band& band, Bitmap& target) const;
    /// Asks for the texels that the pixels from `from` to `to` of row `y` will read to be brought
    /// near, so that they are there when that row is drawn.
    static void Foresee(const Triangle& triangle, int y, int from, int to);
    /// Draws the part from `from` to `to` of the span that starts at `left`, exactly as if the
    /// whole span were drawn.
    static void FillSpan(const Triangle& triangle, int y, int left, int from, int to,
                         uint32_t* row);
    /// The part of such a span, four pixels at a time, where the tint does not change (and, for
    /// `FillLevelSpan`, the texels read lie in one row); return where they stopped.
    /// Whether the texels that pixels from u, v to u + steps * uStep, v + steps * vStep read are
    /// all clear, so that drawing them would change nothing.
    static bool IsClear(const Triangle& triangle, int u, int uStep, int v, int vStep, int steps);
    static int FillEvenSpan(const Triangle& triangle, int u, int uStep, int v, int vStep,
                            const std::array<int, 4>& rgba, int from, int to, uint32_t* row);
    static int FillLevelSpan(const Triangle& triangle, int u, int uStep, int v,
                             const std::array<int, 4>& rgba, int from, int to, uint32_t* row);
    /// The same for a level span over rows of one colour each: each pixel is the same colour.
    static int FillEvenRowsSpan(const Triangle& triangle, int v, const std::array<int, 4>& rgba,
                                int from, int to, uint32_t* row);

    std::vector<Triangle> triangles;
    /// The shape each was readied from.
    std::vector<Shape*> triangleShapes;
    /// Of each triangle, the tiles that it hides with the one before it, from left to right and
    /// top to bottom, each as its index times two, and one more when the one before it is needed
    /// to hide it: what lies beneath either is not drawn there. From `hidingStarts[t]` on.
    std::vector<uint32_t> hiding;
    std::vector<uint32_t> hidingStarts;
    /// The upright rectangle round each.
    struct Bounds {
        float top, bottom, left, right;
    };
    std::vector<Bounds> triangleBounds;
    /// Which of the tiles that a triangle's bounds span it may change a pixel of: those its
    /// corners reach, where what it reads there is not all clear. The square corners of a
    /// picture that turns or pulses sweep over tiles that it leaves as they were.
    class Footprint {
    public:
        explicit Footprint(const Triangle& triangle);
        bool Reaches(int column, int row, const Bounds& bounds) const;

    private:
        const Triangle& triangle;
        /// Of each side: a point is within it where x * across + y * down + offset >= 0.
        std::array<std::array<float, 3>, 3> sides{};
    };
    std::vector<std::unique_ptr<TexelBlocks>> texelBlocks;
    /// Of each triangle of the last frame, in the order of the list; and where each lies in it,
    /// found by its signature, worked out only in a frame where a triangle is not where it was.
    std::vector<Aged> ages, lastAges;
    std::vector<uint32_t> lastAgesFound;
    bool isLastFound = false;
    std::vector<uint64_t> tileSignatures, lastTileSignatures;
    std::vector<Reach> reaches;
    std::vector<Band> bands;
    std::vector<PixelRect> changes;
    /// The work that `Begin` left to other threads, and the next band that it will take.
    std::function<void()> painting;
    std::atomic<std::size_t> nextBand = 0;
    bool isPainting = false;
    static inline bool isWarmingLeft = false;
    int framesWarming = 0;  ///< in a row, with something in the list's `Warming`
    const uint32_t* lastTarget = nullptr;
    int lastWidth = 0, lastHeight = 0;
    uint64_t lastSeed = 0;
    /// For each tile, the picture of its first triangles, which have stood still for a while:
    /// a tile that changes is drawn from a copy of it, with only the triangles after those.
    Bitmap base;
    std::vector<TileBase> tileBases;
    /// For each tile, the picture over nothing of its last triangles beneath the cover, which
    /// have stood still for a while above one that moves: laid over the tile each time that one
    /// is drawn again. Like the middles and the under, it is made when a screen first needs it,
    /// and given up when no tile has used it for a while.
    Bitmap top;
    std::vector<TileLayer> tileTops;
    /// For each tile, the pictures over nothing of the groups of triangles that stand still
    /// together between two that move and cover the most of it: laid in their place each time
    /// the tile is drawn again. Each is made when a screen first needs it.
    std::array<Bitmap, kMiddles> middles;
    std::vector<std::array<TileLayer, kMiddles>> tileMiddles;
    /// For each tile, the picture as it was drawn of its first triangles up to the first that
    /// changed: a tile in which only what lies above them changes is drawn again from a copy of
    /// it. Made when a screen first needs it, each tile's pixels apart from the others', in
    /// `underColumns` to a row.
    Bitmap under;
    int underColumns = 0;
    std::vector<TileUnder> tileUnders;
    /// For each tile, for how many frames running most of it has not been moving. A tile keeps
    /// no under until it has settled so long: where nearly everything moves, it would be copied
    /// for nothing. Its top and middles, which hold what stands still between and above what
    /// moves, it keeps.
    std::vector<uint32_t> tilesSettled;
    std::vector<uint64_t> lastSignatures;
    /// The frames drawn, and the last in which a tile used the top, each middle and the under.
    uint64_t frames = 0, topUsed = 0, underUsed = 0;
    std::array<uint64_t, kMiddles> middlesUsed{};
    /// The picture, over nothing, of the last triangles of the list, which have stayed the same.
    Bitmap cover;
    std::vector<uint64_t> coverSignatures;
    /// For each tile, where the cover is not clear in it: all that is laid of it; and whether it
    /// is opaque all over the tile.
    std::vector<PixelRect> coverShown;
    std::vector<uint8_t> coverOpaque;
    /// Counts each time the cover changes, or the screen.
    uint32_t coverChanges = 1;
    /// For each tile drawn last with its cover, or its top and the cover, opaque all over it, the
    /// count of the cover's changes then; or else 0. What moves beneath is not drawn again.
    std::vector<uint32_t> tilesHidden;
    /// Of the last frames in which something changed, how many triangles at the end of the list
    /// were as in the frame before.
    std::deque<std::size_t> recentChanges;
};

}  // namespace corvane::engine
