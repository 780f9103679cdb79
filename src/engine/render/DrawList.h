#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/reflect/Enum.h"
#include "engine/support/Geometry.h"

namespace corvane::engine {

class Sprite;
class Texture;

/// Which part of a picture shows at a given amount. `Radial` goes clockwise from the top.
ENUM(FillMode, None, Right, Left, Up, Down, Radial, RadialBack);

/// What the groups above a drawable have decided for it.
struct DrawState {
    Color tint{1, 1, 1, 1};
    Rect clip{-1e6f, -1e6f, 2e6f, 2e6f};  ///< in screen space
    bool isGrey = false;
    bool isAdditive = false;
    bool isScreenSpace = false;  ///< the camera is ignored
};

/// A corner of a triangle. `uv` is a fraction of the texture.
struct Vertex {
    Vec2 position{0, 0};
    Vec2 uv{0, 0};
    Color color{1, 1, 1, 1};
};

/// One frame's triangles, in as few batches as their textures allow. Positions are in the space of
/// the drawable that is drawing, whose colour and groups are applied to all it adds. Clipping,
/// tint and additive light never break a batch.
class DrawList {
public:
    /// In real pixels, with a premultiplied colour: what a renderer takes as it is.
    struct PixelVertex {
        float x, y;
        std::array<std::uint8_t, 4> rgba;
        float u, v;
    };
    struct Batch {
        Texture* texture;
        int firstIndex;
        int indexCount;
    };
    /// The smallest upright rectangle around a polygon, in real pixels.
    struct Extent {
        float left, top, right, bottom;
    };
    static constexpr Color kWhite{1, 1, 1, 1};

    /// Stretches a sprite over a rectangle.
    void AddSprite(const Sprite& sprite, const Rect& rect, Color color = kWhite);
    /// The same under one more transform: a bone, a particle.
    void AddSprite(const Sprite& sprite, const Rect& rect, const Matrix& local,
                   Color color = kWhite);
    /// Keeps the borders as they are, times `borderScale`; they shrink evenly if they must.
    void AddSliced(const Sprite& sprite, const Rect& rect, float borderScale = 1);
    /// Repeats a sprite from the top left, moved by `offset`.
    void AddTiled(const Sprite& sprite, const Rect& rect, Vec2 offset = {0, 0});
    /// Shows `amount` (0 to 1) of a sprite, sliced if it has borders.
    void AddFilled(const Sprite& sprite, const Rect& rect, FillMode mode, float amount);
    void AddRect(const Rect& rect, Color color = kWhite);
    /// A null texture draws plain colour.
    void AddQuad(Texture* texture, const Rect& rect, const Rect& uv, Color top, Color bottom);
    /// The corners go round the quad.
    void AddQuad(Texture* texture, const std::array<Vertex, 4>& corners);

    /// What a drawable added once, to add again as it was while neither it nor the space, state
    /// and screen it was drawn under have changed: a text that stays as it is costs a copy.
    class Recording {
        friend class DrawList;
        struct Run {
            Texture* texture;
            int indexCount;
        };
        std::vector<PixelVertex> vertices;
        std::vector<int> indices;  ///< from the first of its vertices
        std::vector<Extent> extents;
        std::vector<Run> runs;
        int coverIndex = -1;  ///< where a cover among them hid what lay beneath, if one did
        int coverPolygon = -1;
        Matrix toScreen;
        DrawState state;
        Vec2 pixelOrigin{0, 0};
        float pixelScale = 0;
        unsigned texturesDestroyed = 0;
        bool isValid = false;
    };
    /// Where what is added next begins, for `Record`.
    struct Mark {
        int vertex, index, polygon;
        bool isRecordable;
    };
    Mark Here() const;
    /// Keeps what was added since `mark`.
    void Record(const Mark& mark, Recording& recording) const;
    /// Adds the recording again if it was made under what holds now, and says whether it did. The
    /// drawable checks that its own part has not changed.
    bool Replay(const Recording& recording);

    /// Changes the space of what is added next; `SetSpace({})` is the world's.
    void SetSpace(const Matrix& localToWorld);
    /// Mirrors what is added next about a point.
    void Flip(bool isFlippedX, bool isFlippedY, Vec2 centre = {0, 0});
    /// Changes last until the drawable is done.
    DrawState& State() { return state; }

    // For the renderer.
    void Clear(const Matrix& worldToScreen);
    void Begin(const DrawState& state, const Matrix& localToWorld);
    /// Says that the middle of a sliced sprite just added over `rect` is opaque throughout, as
    /// that of a popup's frame is: what was added before `mark` and lies wholly beneath it does
    /// not show. Only an upright, opaque middle hides anything.
    void CoverWithMiddle(const Sprite& sprite, const Rect& rect, float borderScale,
                         const Mark& mark);
    /// Leaves out what lies under the last opaque plain colour that covers the whole screen, and
    /// what lies wholly under an opaque middle drawn after it.
    void DropHidden();
    /// Regroups the triangles into fewer batches, which draw the same picture.
    void MergeBatches();
    std::span<const PixelVertex> Vertices() const { return vertices; }
    std::span<const int> Indices() const { return indices; }
    std::span<const Batch> Batches() const { return batches; }
    /// What `DropHidden` left out under an opaque middle, whose pictures are read as if it were
    /// drawn, so that what is drawn later reads them as it would have; null if nothing was.
    const DrawList* Hidden() const {
        return hidden && !hidden->batches.empty() ? hidden.get() : nullptr;
    }

private:
    /// Keeps the points for which `normal . point >= distance`.
    struct Edge {
        Vec2 normal;
        float distance;
    };
    struct Polygon;

    /// `places` are where the corners lie on the screen.
    void Emit(Texture& texture, std::span<const Vertex> corners, std::span<const Vec2> places);
    void AddCut(const Sprite& sprite, const Rect& rect, std::initializer_list<Edge> edges);
    /// A corner's colour under the state, premultiplied, in bytes.
    std::array<std::uint8_t, 4> Finished(const Color& color);

    std::vector<PixelVertex> vertices;
    std::vector<int> indices;
    std::vector<Batch> batches;
    /// One for each polygon, in the order of the indices until they are merged.
    std::vector<Extent> extents;
    DrawState state;
    Matrix view;
    Matrix toScreen;
    std::span<const Edge> cuts;
    /// The last colour finished, and what it gave.
    struct LastFinish {
        Color color, tint;
        std::array<std::uint8_t, 4> rgba;
        bool isGrey = false, isAdditive = false, isValid = false;
    };
    LastFinish lastFinish;
    /// The indices that the last opaque cover hides.
    int hiddenIndices = 0;
    int hiddenPolygons = 0;
    /// An area in real pixels where nothing drawn before the polygon `before` shows.
    struct Middle {
        Extent area;
        int before;
    };
    std::vector<Middle> middles;
    std::unique_ptr<DrawList> hidden;

    /// Leaves out what the last opaque plain colour that covers the whole screen hides.
    void DropCovered();
    /// Leaves out the polygons that lie wholly under a middle drawn after them.
    void DropUnderMiddles(int polygonsDropped);
    /// Adds a polygon of another list, its fan of triangles over its corners in `from`.
    void Keep(Texture* texture, std::span<const int> fan, std::span<const PixelVertex> from);
    /// Where the screen's centre is in real pixels, and how many there are to a point.
    Vec2 pixelOrigin{0, 0};
    float pixelScale = 1;
};

}  // namespace corvane::engine
