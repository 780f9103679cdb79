#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/ui/layout/Layout.h"

namespace corvane::engine {

/// Places its active children. It leaves alone those anchored to an edge or corner, or with
/// anchor="fill": that is how a background or a badge stays out of the flow.
class LayoutGroup : public Component, public LayoutElement {
    COMPONENT(LayoutGroup, Component, gap, padding, fit, skipsBlank)

public:
    float gap = 0;
    Insets padding;
    /// Leaves out an active child that draws nothing, such as an icon whose feature hides it
    /// inside, so that it holds no empty place.
    bool skipsBlank = false;

protected:
    void OnEnable() override { JoinLayout(*this); }
    /// Sizes the group and places `items`.
    virtual void Arrange() = 0;
    /// The rectangle within the padding.
    Vec2 InnerSize() const;
    void FitAround(Vec2 innerSize);
    /// Puts an item's top left corner this far from the inner top left.
    void Place(Transform& item, Vec2 corner) const;
    static float Share(Align align);

    static bool Stretches(const Transform& item, int axis);

    std::vector<Transform*> items;  ///< valid during `Arrange`

private:
    void LayOut() final;
    /// Whether a child draws nothing, for `skipsBlank`: looked up once while the tree stays as it
    /// is, not in every frame's layout.
    bool IsBlank(const GameObject& child);

    std::vector<std::pair<const GameObject*, bool>> blanks;
    std::uint64_t blanksVersion = 0;
};

/// A line of children. One that stretches along the line shares out the room that is left.
class LinearLayout : public LayoutGroup {
    COMPONENT(LinearLayout, LayoutGroup, align, justify, reverse, shrinks)

public:
    Align align = Align::Center;    ///< across the line
    Align justify = Align::Center;  ///< along it; `Stretch` widens the gaps
    bool reverse = false;
    bool shrinks = false;  ///< scales the whole group down when its children overflow

private:
    virtual int Axis() const = 0;
    void Arrange() override;
    void SizeItems();
    float Length() const;
};

class Row : public LinearLayout {
    COMPONENT(Row, LinearLayout)
    int Axis() const override { return 0; }
};

class Column : public LinearLayout {
    COMPONENT(Column, LinearLayout)
    int Axis() const override { return 1; }
};

/// Equal cells, line by line. An unfilled last line is aligned by its own length.
class Grid : public LayoutGroup {
    COMPONENT(Grid, LayoutGroup, columns, rows, cell, align, valign, startAxis, startCorner)

public:
    MEMBER_ENUM(Axis, Horizontal, Vertical);
    MEMBER_ENUM(Corner, UpperLeft, UpperRight, LowerLeft, LowerRight);

    int columns = 0;  ///< with neither, a line has as many cells as there is room for
    int rows = 0;
    Vec2 cell{0, 0};  ///< 0: the size of the largest child
    Align align = Align::Center;
    Align valign = Align::Start;
    Axis startAxis = Axis::Horizontal;
    Corner startCorner = Corner::UpperLeft;

private:
    void Arrange() override;
    Vec2 SizeCells();
    int CellsPerLine(int along, float pitch) const;
};

}  // namespace corvane::engine
