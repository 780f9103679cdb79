#pragma once

#include "engine/render/DrawList.h"
#include "engine/render/Sortable.h"

namespace corvane::engine {

/// Base of everything that is seen. It is drawn while it is enabled; it need not register.
class Drawable : public Sortable {
    COMPONENT(Drawable, Sortable, color, Named("grey", isGrey), Named("additive", isAdditive))

public:
    void SetColor(Color value) { color = value; }
    float Alpha() const { return color.a; }
    void SetAlpha(float alpha) { color.a = alpha; }

    /// Adds its triangles, in its object's own space. It must not change the scene, and is not
    /// called while it is fully transparent.
    virtual void Draw(DrawList& list) = 0;
    /// Does to the pages of letters and small pictures what `Draw` would, in the same order, with
    /// no list: a frame that makes no list fills them as one that makes it, and the pictures taken
    /// later read their letters from the same places.
    virtual void ReadyPages() {}

    Color color{1, 1, 1, 1};
    bool isGrey = false;
    bool isAdditive = false;
};

}  // namespace corvane::engine
