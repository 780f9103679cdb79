/*
 * Turns sprites and plain rectangles into pixel-space triangles, batched by texture in drawing
 * order. Clear takes the view and the pixel mapping for the frame, Begin the state and space of
 * one object, and the Add calls then funnel into AddQuad, which cuts, transforms and clips, and
 * Emit, which appends the vertices, indices and one extent for each polygon. Here, Record and
 * Replay copy a stretch of that output and append it again while nothing it depends on has
 * changed. DropHidden comes last: it takes out the polygons that later opaque ones cover, and
 * shifts the counts that everything before it relies on.
 */
#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace corvane::engine {

namespace {

// In the units of the sprite's size. A step near zero would hardly move the loops of AddTiled on,
// and a step of zero would never end them.
constexpr float kSmallestTile = 2;
/// How far inside the edge of an opaque middle a polygon must lie for it to be hidden, in real
/// pixels: the middle's own edge pixels are blended with what lies beneath, and a polygon touches
/// the pixels just beyond its corners.
constexpr float kMiddleMargin = 2;

// One texture shared by everything drawn without its own, so neighbouring plain rectangles fall
// into one batch, and Emit can recognise them by its address.
Texture& WhiteTexture() {
    static auto& white = *new Texture(Bitmap(4, 4, 0xffffffff));
    return white;
}

Vertex Between(const Vertex& a, const Vertex& b, float t) {
    return {Lerp(a.position, b.position, t), Lerp(a.uv, b.uv, t), Lerp(a.color, b.color, t)};
}

// Tints first, then greys, then multiplies by alpha. White at alpha 0.5 gives 128 in all four
// bytes; additive, it gives 128, 128, 128 and an alpha of 0.
std::array<std::uint8_t, 4> Finish(Color color, const DrawState& state) {
    color = color * state.tint;
    if (state.isGrey)
        color.r = color.g = color.b = 0.3f * color.r + 0.59f * color.g + 0.11f * color.b;
    const float alpha = std::clamp(color.a, 0.f, 1.f);
    auto byte = [alpha](float value) {
        return static_cast<std::uint8_t>(
            std::floor(std::clamp(value, 0.f, 1.f) * alpha * 255 + 0.5f));
    };
    // Premultiplied colour that covers nothing adds its light to what is behind.
    return {byte(color.r), byte(color.g), byte(color.b), byte(state.isAdditive ? 0 : 1)};
}

/// Whether a convex polygon holds every pixel of the screen.
bool CoversScreen(std::span<const DrawList::PixelVertex> corners) {
    // Each screen corner must lie on the same side of every edge. Which side that is does not
    // matter, so a mirrored polygon passes as well.
    const Vec2 screen(Screen::Width(), Screen::Height());
    const Vec2 screenCorners[] = {{0, 0}, {screen.x, 0}, screen, {0, screen.y}};
    float turn = 0;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const auto& from = corners[i];
        const auto& to = corners[(i + 1) % corners.size()];
        const Vec2 edge(to.x - from.x, to.y - from.y);
        for (const Vec2& point : screenCorners) {
            const float side = edge.x * (point.y - from.y) - edge.y * (point.x - from.x);
            if (side * turn < 0) return false;
            // A corner exactly on an edge gives 0 and decides nothing, so a rectangle that just
            // fits the screen still covers it.
            if (side != 0) turn = side;
        }
    }
    // Still 0 if all corners fall on one point, or if there are none: that covers nothing.
    return turn != 0;
}

/// The four lines of a nine-slice along one axis: where they are drawn, and where they are read.
struct SliceLines {
    // The scale changes only where the borders are drawn, not where they are read. A sprite 32
    // long with borders of 8, drawn 100 long from 0 at scale 1, gets places 0, 8, 92, 100 and,
    // over a full uv range, 0, 0.25, 0.75, 1.
    SliceLines(float start, float length, float uvStart, float uvLength, float spriteLength,
               float before, float after, float scale)
        : place{start, start + before * scale, start + length - after * scale, start + length},
          uv{uvStart, uvStart + uvLength * before / spriteLength,
             uvStart + uvLength * (1 - after / spriteLength), uvStart + uvLength} {}

    std::array<float, 4> place;
    std::array<float, 4> uv;
};

}  // namespace

/// A convex polygon, with room for the corners that cutting a quad can add.
struct DrawList::Polygon {
    // Cutting a convex polygon along one line adds at most one corner: 4 of the quad, 4 for the
    // frame of AddTiled and 4 for the clip make 12. More cuts need more room, as Add drops a
    // corner that does not fit.
    std::array<Vertex, 12> corners;
    int count = 0;

    void Add(const Vertex& corner) {
        if (count < std::ssize(corners)) corners[count++] = corner;
    }

    // Keeps the side where the dot product of normal and position is at least the edge's distance.
    // The corners must go round the polygon in order; those that are left still do.
    void Cut(const Edge& edge) {
        auto depth = [&](const Vertex& v) {
            return glm::dot(edge.normal, v.position) - edge.distance;
        };
        const auto end = corners.begin() + count;
        if (std::all_of(corners.begin(), end, [&](auto& v) { return depth(v) >= 0; })) return;
        // The corners are rewritten in place, so the old ones are read from a copy.
        const Polygon whole = *this;
        count = 0;
        for (int i = 0; i < whole.count; ++i) {
            const Vertex& from = whole.corners[i];
            const Vertex& to = whole.corners[(i + 1) % whole.count];
            const float a = depth(from);
            const float b = depth(to);
            if (a >= 0) Add(from);
            // Strictly below zero: a corner on the line was already kept by the test above and
            // must not come twice. With depths of 3 and -1 the new corner lies 0.75 of the way
            // along, and its uv and colour are blended to match.
            if (a * b < 0) Add(Between(from, to, a / (a - b)));
        }
    }
};

void DrawList::Clear(const Matrix& worldToScreen) {
    vertices.clear();
    indices.clear();
    batches.clear();
    extents.clear();
    hiddenIndices = 0;
    hiddenPolygons = 0;
    middles.clear();
    // The list that DropUnderMiddles fills lives as long as this one, and must start each frame
    // empty too.
    if (hidden) hidden->Clear(worldToScreen);
    lastFinish.isValid = false;
    view = worldToScreen;
    // Read once here, so a change of screen size or scale shows only after the next Clear.
    pixelOrigin = Screen::ToPixels({0, 0});
    pixelScale = Screen::Scale();
}

// The state has to be set before the space, because SetSpace asks it whether the view applies.
void DrawList::Begin(const DrawState& newState, const Matrix& localToWorld) {
    state = newState;
    cuts = {};
    SetSpace(localToWorld);
}

void DrawList::SetSpace(const Matrix& localToWorld) {
    toScreen = state.isScreenSpace ? localToWorld : view * localToWorld;
}

void DrawList::Flip(bool isFlippedX, bool isFlippedY, Vec2 centre) {
    if (!isFlippedX && !isFlippedY) return;
    const Vec2 scale{isFlippedX ? -1.f : 1.f, isFlippedY ? -1.f : 1.f};
    // Mirrors about the centre before the rest of toScreen applies: with a centre at x 10 the
    // shift is 20, and x 12 goes to 8. It lasts until the space is set again.
    toScreen = toScreen * Matrix::Compose(centre - centre * scale, 0, scale);
}

void DrawList::AddSprite(const Sprite& sprite, const Rect& rect, Color color) {
    AddQuad(&sprite.GetTexture(), rect, sprite.Uv(), color, color);
}

// The extra transform holds for this sprite alone; the space set before comes back afterwards.
void DrawList::AddSprite(const Sprite& sprite, const Rect& rect, const Matrix& local, Color color) {
    const Matrix outer = toScreen;
    toScreen = outer * local;
    AddSprite(sprite, rect, color);
    toScreen = outer;
}

void DrawList::AddSliced(const Sprite& sprite, const Rect& rect, float borderScale) {
    if (!sprite.IsSliced()) return AddSprite(sprite, rect);
    const auto [left, top, right, bottom] = sprite.Slice();
    float scale = borderScale;
    // Borders wider than the rectangle shrink on both axes alike, which keeps the corners in
    // proportion. Borders of 20 and 20 in a width of 30 give a scale of 0.75, so each takes 15 and
    // no middle column is left.
    if (left + right > 0) scale = std::min(scale, rect.width / (left + right));
    if (top + bottom > 0) scale = std::min(scale, rect.height / (top + bottom));
    if (scale <= 0) return;

    const Rect& uv = sprite.Uv();
    const SliceLines x(rect.x, rect.width, uv.x, uv.width, sprite.Size().x, left, right, scale);
    const SliceLines y(rect.y, rect.height, uv.y, uv.height, sprite.Size().y, top, bottom, scale);
    auto corner = [&](int column, int row) {
        return Vertex{{x.place[column], y.place[row]}, {x.uv[column], y.uv[row]}};
    };
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            // Leaves out the cells of a border that is zero, and a middle squeezed to nothing.
            if (x.place[column + 1] <= x.place[column] || y.place[row + 1] <= y.place[row])
                continue;
            AddQuad(&sprite.GetTexture(), {corner(column, row), corner(column + 1, row),
                                           corner(column + 1, row + 1), corner(column, row + 1)});
        }
    }
}

void DrawList::AddTiled(const Sprite& sprite, const Rect& rect, Vec2 offset) {
    const Vec2 tile = sprite.Size();
    if (tile.x < kSmallestTile || tile.y < kSmallestTile) return;
    const float right = rect.x + rect.width;
    const float bottom = rect.y + rect.height;
    // Each edge keeps what lies on the side its normal points to. The far ones are negated: -x >=
    // -right means x <= right. AddQuad applies them before toScreen, so the frame turns with the
    // object.
    const Edge frame[] = {
        {{1, 0}, rect.x}, {{0, 1}, rect.y}, {{-1, 0}, -right}, {{0, -1}, -bottom}};
    // Gives a start above -size and at most 0, so the first tile reaches the edge however large
    // the offset is. A shift of 5 with tiles of 32 starts at -27, a shift of 32 at 0.
    auto first = [](float shift, float size) { return shift - std::ceil(shift / size) * size; };
    cuts = frame;
    for (float y = rect.y + first(offset.y, tile.y); y < bottom; y += tile.y) {
        for (float x = rect.x + first(offset.x, tile.x); x < right; x += tile.x) {
            AddSprite(sprite, {x, y, tile.x, tile.y});
        }
    }
    // Left in place, the frame would also cut what the same object draws next, and Here would call
    // that unrecordable.
    cuts = {};
}

// The edges apply to each of the up to nine quads that AddSliced adds, so a filled sprite keeps
// its borders unstretched.
void DrawList::AddCut(const Sprite& sprite, const Rect& rect, std::initializer_list<Edge> edges) {
    cuts = edges;
    AddSliced(sprite, rect);
    cuts = {};
}

void DrawList::AddFilled(const Sprite& sprite, const Rect& rect, FillMode mode, float amount) {
    if (mode == FillMode::None || amount >= 1) return AddSliced(sprite, rect);
    // Written this way round so that an amount that is not a number draws nothing either.
    if (!(amount > 0)) return;
    const Vec2 size = rect.Size();
    const Vec2 centre = rect.Center();
    auto through = [](Vec2 point, Vec2 normal) { return Edge{normal, glm::dot(normal, point)}; };

    if (mode != FillMode::Radial && mode != FillMode::RadialBack) {
        const Vec2 way = mode == FillMode::Right  ? Vec2{1, 0}
                         : mode == FillMode::Left ? Vec2{-1, 0}
                         : mode == FillMode::Up   ? Vec2{0, -1}
                                                  : Vec2{0, 1};
        // The line starts at the edge the fill grows from. Filling right by 0.25 over x 0 to 100
        // puts it at 50 + 100 * -0.25 = 25, and the normal pointing back keeps x <= 25.
        return AddCut(sprite, rect, {through(centre + way * size * (amount - 0.5f), way * -1.f)});
    }
    // A wedge of more than half a turn is not convex, so each half is cut by itself.
    const float side = mode == FillMode::Radial ? 1 : -1;
    const float angle = amount * 2 * std::numbers::pi_v<float>;
    // The hand starts at twelve o'clock and goes clockwise for Radial, the other way for
    // RadialBack. At 0.25 the normal is (0, -1), which keeps the upper half; together with the
    // first half that leaves the upper right quarter.
    const Edge hand = through(centre, {-side * std::cos(angle), -std::sin(angle)});
    const Edge firstHalf = through(centre, {side, 0});
    if (amount <= 0.5f) return AddCut(sprite, rect, {firstHalf, hand});
    AddCut(sprite, rect, {firstHalf});
    // Here the hand has passed six o'clock: at 0.75 it keeps the lower part of the second half,
    // and the first half is already drawn whole.
    AddCut(sprite, rect, {through(centre, {-side, 0}), hand});
}

void DrawList::AddRect(const Rect& rect, Color color) {
    // With no texture AddQuad takes the white one, which is the same everywhere, so the uv may
    // stay at zero.
    AddQuad(nullptr, rect, {0, 0, 0, 0}, color, color);
}

void DrawList::AddQuad(Texture* texture, const Rect& rect, const Rect& uv, Color top,
                       Color bottom) {
    auto corner = [&](float x, float y, Color color) {
        return Vertex{{rect.x + rect.width * x, rect.y + rect.height * y},
                      {uv.x + uv.width * x, uv.y + uv.height * y},
                      color};
    };
    // The corners go round the quad, not row by row: both Cut and the triangle fan in Emit need
    // that order.
    AddQuad(texture,
            {corner(0, 0, top), corner(1, 0, top), corner(1, 1, bottom), corner(0, 1, bottom)});
}

void DrawList::AddQuad(Texture* texture, const std::array<Vertex, 4>& corners) {
    // Called only when something is about to be emitted, so a quad that is clipped away never asks
    // for the grey texture.
    const auto source = [&]() -> Texture& {
        return !texture ? WhiteTexture() : state.isGrey ? texture->Grey() : *texture;
    };
    if (cuts.empty()) {
        // Most quads are whole and within the clip: they need no polygon, nor a copy of their
        // corners, which were just written half a corner at a time and are slow to read whole.
        std::array<Vec2, 4> places;
        bool isInside = true;
        for (std::size_t i = 0; i < corners.size(); ++i) {
            places[i] = toScreen.Apply(corners[i].position);
            // One test for both coordinates, as a sum with an infinity or a value that is not a
            // number is never finite. Such a quad is dropped whole.
            if (!std::isfinite(places[i].x + places[i].y)) return;
            isInside = isInside && state.clip.Contains(places[i]);
        }
        // The corners keep their local positions here. Emit takes positions from the places alone,
        // and only uv and colour from the corners.
        if (isInside) return Emit(source(), corners, places);
    }
    Polygon polygon;
    for (const Vertex& corner : corners) polygon.Add(corner);
    // The order matters: the cuts are given in local space, the clip below in screen space, and
    // the corners change from one to the other in between.
    for (const Edge& edge : cuts) polygon.Cut(edge);
    for (Vertex& corner : std::span(polygon.corners).first(polygon.count)) {
        corner.position = toScreen.Apply(corner.position);
        if (!std::isfinite(corner.position.x + corner.position.y)) return;
    }
    const Rect& clip = state.clip;
    const auto isInside = [&](const Vertex& corner) { return clip.Contains(corner.position); };
    if (!std::all_of(polygon.corners.data(), polygon.corners.data() + polygon.count, isInside)) {
        polygon.Cut({{1, 0}, clip.x});
        polygon.Cut({{0, 1}, clip.y});
        polygon.Cut({{-1, 0}, -clip.x - clip.width});
        polygon.Cut({{0, -1}, -clip.y - clip.height});
    }
    // Nothing is left, or only a point or a line that touches the clip.
    if (polygon.count < 3) return;
    const auto cut = std::span(polygon.corners).first(polygon.count);
    std::array<Vec2, std::tuple_size_v<decltype(polygon.corners)>> places;
    std::ranges::transform(cut, places.begin(), &Vertex::position);
    Emit(source(), cut, places);
}

// Needs at least three corners, in order round a convex polygon, and a place for each of them.
void DrawList::Emit(Texture& texture, std::span<const Vertex> corners,
                    std::span<const Vec2> places) {
    // Only the last batch is looked at. Joining an earlier one with the same texture would move
    // this polygon beneath those drawn since.
    if (batches.empty() || batches.back().texture != &texture) {
        batches.push_back({&texture, static_cast<int>(indices.size()), 0});
    }
    const auto first = static_cast<int>(vertices.size());
    const auto count = static_cast<int>(corners.size());
    // The corners of a quad mostly share one colour. Comparing its bits is one step, not four,
    // and a colour with the same bits finishes the same.
    Color color = corners.front().color;
    std::array<std::uint8_t, 4> rgba = Finished(color);
    const Vec2 start = pixelOrigin + places[0] * pixelScale;
    // Exactly one extent for each polygon, in the order of the indices: its position is the
    // polygon's number in marks, covers and DropUnderMiddles.
    Extent& extent = extents.emplace_back(Extent{start.x, start.y, start.x, start.y});
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const Vertex& corner = corners[i];
        // NOLINTNEXTLINE(bugprone-suspicious-memory-comparison): the bits are what counts
        if (std::memcmp(&corner.color, &color, sizeof color) != 0) {
            rgba = Finished(color = corner.color);
        }
        const Vec2 place = pixelOrigin + places[i] * pixelScale;
        PixelVertex& pixel = vertices.emplace_back();
        pixel.x = place.x;
        pixel.y = place.y;
        extent = {std::min(extent.left, place.x), std::min(extent.top, place.y),
                  std::max(extent.right, place.x), std::max(extent.bottom, place.y)};
        pixel.rgba = rgba;
        pixel.u = std::clamp(corner.uv.x, 0.f, 1.f);
        pixel.v = std::clamp(corner.uv.y, 0.f, 1.f);
    }
    // A texture of its own could have holes and an additive polygon lets what is behind show
    // through, so only plain opaque ones count as a cover. A later cover replaces an earlier one,
    // as it hides more.
    if (&texture == &WhiteTexture() && !state.isAdditive) {
        const std::span<const PixelVertex> written(vertices.begin() + first, vertices.end());
        const bool isOpaque =
            std::ranges::all_of(written, [](const auto& corner) { return corner.rgba[3] == 255; });
        if (isOpaque && CoversScreen(written)) {
            // This polygon's indices are not added yet but its extent is, hence the 1 taken off:
            // both numbers count only what lies before it.
            hiddenIndices = static_cast<int>(indices.size());
            hiddenPolygons = static_cast<int>(extents.size()) - 1;
        }
    }
    // Written here and copied whole: growing the list by a few zeroes first costs more.
    std::array<int, 3 * (std::tuple_size_v<decltype(Polygon::corners)> - 2)> fan;
    // Room for 30: twelve corners make ten triangles. A quad becomes 0 1 2, 0 2 3, counted from
    // its first vertex. DropUnderMiddles tells polygons apart by that shared first index.
    int* index = fan.data();
    for (int i = 2; i < count; ++i) {
        *index++ = first;
        *index++ = first + i - 1;
        *index++ = first + i;
    }
    indices.insert(indices.end(), fan.data(), index);
    batches.back().indexCount += 3 * (count - 2);
}

// Compares each part of the state that Finish reads. If Finish comes to read another, it has to be
// compared here too, or a stale colour is returned.
std::array<std::uint8_t, 4> DrawList::Finished(const Color& color) {
    // Whole runs of quads, letters and slices share a colour and a state, and the answer depends
    // on nothing else: comparing bits is cheaper than working it out again.
    LastFinish& last = lastFinish;
    // NOLINTBEGIN(bugprone-suspicious-memory-comparison): the bits are what counts
    if (!last.isValid || std::memcmp(&last.color, &color, sizeof color) != 0 ||
        std::memcmp(&last.tint, &state.tint, sizeof state.tint) != 0 ||
        last.isGrey != state.isGrey || last.isAdditive != state.isAdditive) {
        // NOLINTEND(bugprone-suspicious-memory-comparison)
        last = {color, state.tint, Finish(color, state), state.isGrey, state.isAdditive, true};
    }
    return last.rgba;
}

namespace {

/// Bit for bit, so that a value that is not a number still equals itself.
template <class T>
bool SameBits(const T& a, const T& b) {
    // NOLINTNEXTLINE(bugprone-suspicious-memory-comparison): the bits are what counts
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Field by field, because padding between the fields may differ in equal states. A field that
// affects drawing and is left out here would let Replay bring back an outdated picture.
bool SameState(const DrawState& a, const DrawState& b) {
    return SameBits(a.tint, b.tint) && SameBits(a.clip, b.clip) && a.isGrey == b.isGrey &&
           a.isAdditive == b.isAdditive && a.isScreenSpace == b.isScreenSpace;
}

}  // namespace

// Taken before something is drawn. Record then copies all that was added since, and
// CoverWithMiddle learns how many polygons lie beneath.
DrawList::Mark DrawList::Here() const {
    return {static_cast<int>(vertices.size()), static_cast<int>(indices.size()),
            static_cast<int>(extents.size()), cuts.empty()};
}

void DrawList::Record(const Mark& mark, Recording& recording) const {
    recording.isValid = mark.isRecordable && cuts.empty();
    if (!recording.isValid) return;
    recording.vertices.assign(vertices.begin() + mark.vertex, vertices.end());
    recording.indices.assign(indices.begin() + mark.index, indices.end());
    // Counted from the first recorded vertex, so that Replay can put them behind any number of
    // others.
    for (int& index : recording.indices) index -= mark.vertex;
    recording.extents.assign(extents.begin() + mark.polygon, extents.end());
    recording.runs.clear();
    for (const Batch& batch : batches) {
        // Takes the part of a batch after the mark. For a batch of 30 indices from 60 and a mark
        // at 72 that is 72 to 90, a run of 18; a batch that ends before the mark gives none.
        const int from = std::max(batch.firstIndex, mark.index);
        const int to = batch.firstIndex + batch.indexCount;
        if (to > from) recording.runs.push_back({batch.texture, to - from});
    }
    // A list with no cover hides what lies before its index 0: nothing. So does a cover that
    // opens the list, and neither comes back with the recording, to hide what lies before it then.
    const bool isCovered = hiddenIndices > 0 && hiddenIndices >= mark.index;
    recording.coverIndex = isCovered ? hiddenIndices - mark.index : -1;
    recording.coverPolygon = isCovered ? hiddenPolygons - mark.polygon : -1;
    // Replay compares these with what is in force when it is called, so the same space, flips and
    // state must be set by then as are set here.
    recording.toScreen = toScreen;
    recording.state = state;
    recording.pixelOrigin = pixelOrigin;
    recording.pixelScale = pixelScale;
    // The runs hold bare texture pointers. Once any texture is destroyed one of them may dangle,
    // so the count going up voids every recording.
    recording.texturesDestroyed = Texture::DestroyedCount();
}

// Either appends the whole recording or returns false with the list untouched, and the caller has
// to draw afresh. In world space a moved camera is enough for that, as toScreen contains the view.
bool DrawList::Replay(const Recording& recording) {
    if (!recording.isValid || !cuts.empty() || !SameBits(recording.toScreen, toScreen) ||
        !SameState(recording.state, state) || !SameBits(recording.pixelOrigin, pixelOrigin) ||
        !SameBits(recording.pixelScale, pixelScale) ||
        recording.texturesDestroyed != Texture::DestroyedCount()) {
        return false;
    }
    // The sizes must be read before anything is appended, as they are what the recorded numbers
    // are shifted by: behind 200 vertices, index 5 becomes 205.
    const auto firstVertex = static_cast<int>(vertices.size());
    const auto firstIndex = static_cast<int>(indices.size());
    const auto firstPolygon = static_cast<int>(extents.size());
    extents.insert(extents.end(), recording.extents.begin(), recording.extents.end());
    vertices.insert(vertices.end(), recording.vertices.begin(), recording.vertices.end());
    // Copied whole and then moved: a list grown by zeroes first costs more.
    indices.insert(indices.end(), recording.indices.begin(), recording.indices.end());
    for (int& index : std::span(indices).subspan(firstIndex)) index += firstVertex;
    int start = firstIndex;
    for (const Recording::Run& run : recording.runs) {
        // A run joins the batch before it if the texture is the same, just as Emit would have
        // done.
        if (batches.empty() || batches.back().texture != run.texture) {
            batches.push_back({run.texture, start, 0});
        }
        batches.back().indexCount += run.indexCount;
        start += run.indexCount;
    }
    // The recorded cover now also hides all that was in the list before the replay.
    if (recording.coverIndex >= 0) {
        hiddenIndices = firstIndex + recording.coverIndex;
        hiddenPolygons = firstPolygon + recording.coverPolygon;
    }
    return true;
}

// Notes the part of a sliced sprite's middle that surely hides what is beneath. The texture is not
// looked at, so the caller must know that the middle is opaque. The mark is the one taken before
// the sprite was added.
void DrawList::CoverWithMiddle(const Sprite& sprite, const Rect& rect, float borderScale,
                               const Mark& mark) {
    if (!sprite.IsSliced() || !cuts.empty() || state.isAdditive || Finished(kWhite)[3] != 255) {
        return;
    }
    const auto [left, top, right, bottom] = sprite.Slice();
    // The same sum as in AddSliced. The two must stay in step, or the area would not match the
    // middle that is drawn.
    float scale = borderScale;
    if (left + right > 0) scale = std::min(scale, rect.width / (left + right));
    if (top + bottom > 0) scale = std::min(scale, rect.height / (top + bottom));
    if (!(scale > 0)) return;
    const Rect& uv = sprite.Uv();
    const SliceLines x(rect.x, rect.width, uv.x, uv.width, sprite.Size().x, left, right, scale);
    const SliceLines y(rect.y, rect.height, uv.y, uv.height, sprite.Size().y, top, bottom, scale);
    const Vec2 a = toScreen.Apply({x.place[1], y.place[1]});
    const Vec2 b = toScreen.Apply({x.place[2], y.place[1]});
    const Vec2 c = toScreen.Apply({x.place[2], y.place[2]});
    const Vec2 d = toScreen.Apply({x.place[1], y.place[2]});
    // A turned or slanted middle hides nothing.
    if (a.y != b.y || c.y != d.y || a.x != d.x || b.x != c.x) return;
    const Rect& clip = state.clip;
    // A flipped sprite has its corners swapped, so they are sorted before the clip narrows them.
    // Outside the clip right ends up left of left, and the test below rejects that.
    const float screenLeft = std::max(std::min(a.x, b.x), clip.x);
    const float screenRight = std::min(std::max(a.x, b.x), clip.x + clip.width);
    const float screenTop = std::max(std::min(a.y, d.y), clip.y);
    const float screenBottom = std::min(std::max(a.y, d.y), clip.y + clip.height);
    const Vec2 from = pixelOrigin + Vec2{screenLeft, screenTop} * pixelScale;
    const Vec2 to = pixelOrigin + Vec2{screenRight, screenBottom} * pixelScale;
    // A middle from 100 to 200 pixels hides only what lies within 102 to 198.
    const Extent area{from.x + kMiddleMargin, from.y + kMiddleMargin, to.x - kMiddleMargin,
                      to.y - kMiddleMargin};
    if (!std::isfinite(area.left + area.top + area.right + area.bottom) ||
        area.right <= area.left || area.bottom <= area.top || mark.polygon == 0) {
        return;
    }
    middles.push_back({area, mark.polygon});
}

void DrawList::DropUnderMiddles(int polygonsDropped) {
    // Polygons that DropCovered removed no longer count: a middle with 10 beneath it and 4 of them
    // gone has 6 left. At zero there is nothing for it to hide.
    std::erase_if(middles, [&](Middle& middle) {
        middle.before -= polygonsDropped;
        return middle.before <= 0;
    });
    if (middles.empty()) return;
    // Kept between frames, so that a frame allocates nothing.
    static std::vector<std::uint8_t> isHidden;
    isHidden.assign(extents.size(), 0);
    bool isAnyHidden = false;
    for (const Middle& middle : middles) {
        // Only polygons drawn before the middle can be hidden by it, and only if they lie wholly
        // inside: one that sticks out stays whole.
        for (int polygon = 0; polygon < middle.before; ++polygon) {
            const Extent& extent = extents[polygon];
            if (extent.left >= middle.area.left && extent.right <= middle.area.right &&
                extent.top >= middle.area.top && extent.bottom <= middle.area.bottom) {
                isHidden[polygon] = 1;
                isAnyHidden = true;
            }
        }
    }
    middles.clear();
    if (!isAnyHidden) return;
    // Made when first needed and then kept. The hidden polygons move there instead of being lost.
    if (!hidden) hidden = std::make_unique<DrawList>();
    // The triangles of one polygon all begin at its first corner, and the polygons lie in the
    // order of their extents.
    int kept = 0;
    int keptPolygons = 0;
    int polygon = 0;
    for (Batch& batch : batches) {
        const int end = batch.firstIndex + batch.indexCount;
        const int first = kept;
        // Steps over one polygon at a time: in 0 1 2, 0 2 3, 4 5 6 the first ends where 4 begins.
        // The indices close up in place, and since kept never runs ahead of from, none is
        // overwritten before it is read.
        for (int from = batch.firstIndex, next = from; from < end; from = next) {
            while (next < end && indices[next] == indices[from]) next += 3;
            if (!isHidden[polygon]) {
                std::copy(indices.begin() + from, indices.begin() + next, indices.begin() + kept);
                kept += next - from;
                extents[keptPolygons++] = extents[polygon];
            } else {
                hidden->Keep(batch.texture, std::span(indices).subspan(from, next - from),
                             vertices);
            }
            // Counts hidden polygons as well, since the flags and extents are numbered as they
            // were before closing up.
            ++polygon;
        }
        batch.firstIndex = first;
        batch.indexCount = kept - first;
    }
    // The vertices of hidden polygons stay behind unused, so the indices that remain need no
    // shifting.
    indices.resize(kept);
    extents.resize(keptPolygons);
    std::erase_if(batches, [](const Batch& batch) { return batch.indexCount == 0; });
}

// Takes one polygon's fan, whose first index is its lowest and whose vertices lie side by side.
// The vertices must belong to another list, as appending may move this one's own.
void DrawList::Keep(Texture* texture, std::span<const int> fan, std::span<const PixelVertex> from) {
    if (batches.empty() || batches.back().texture != texture) {
        batches.push_back({texture, static_cast<int>(indices.size()), 0});
    }
    const int first = fan.front();
    // Each corner after the second adds a triangle, so 6 indices mean 4 corners.
    const auto count = static_cast<int>(fan.size()) / 3 + 2;
    const auto start = static_cast<int>(vertices.size());
    vertices.insert(vertices.end(), from.begin() + first, from.begin() + first + count);
    for (const int index : fan) indices.push_back(index - first + start);
    batches.back().indexCount += static_cast<int>(fan.size());
}

// For a finished list: marks taken earlier no longer fit it afterwards.
void DrawList::DropHidden() {
    // Has to be read first, because DropCovered sets it back to zero.
    const int polygonsDropped = hiddenPolygons;
    DropCovered();
    DropUnderMiddles(polygonsDropped);
}

void DrawList::DropCovered() {
    if (hiddenIndices == 0) return;
    std::erase_if(batches, [&](const Batch& batch) {
        return batch.firstIndex + batch.indexCount <= hiddenIndices;
    });
    for (Batch& batch : batches) {
        const int hiddenHere = std::max(hiddenIndices - batch.firstIndex, 0);
        // With 30 hidden, a batch of 18 from 24 loses 6 and becomes 12 from 0, while one from 42
        // loses none and moves to 12.
        batch.firstIndex += hiddenHere - hiddenIndices;
        batch.indexCount -= hiddenHere;
    }
    indices.erase(indices.begin(), indices.begin() + hiddenIndices);
    extents.erase(extents.begin(), extents.begin() + hiddenPolygons);
    // Back to no cover, so a second call takes nothing more away.
    hiddenIndices = 0;
    hiddenPolygons = 0;
}

}  // namespace corvane::engine
