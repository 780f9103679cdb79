/*
 * Stretches the object over its parent less the screen's insets, touching the transform only when
 * these change, then lays out its children.
 */
#include "engine/ui/layout/SafeArea.h"

#include "engine/reflect/Serialize.h"

namespace corvane::engine {

REGISTER(SafeArea);

namespace {
Insets screenInsets;
}

void SafeArea::LayOut() {
    // Still empty on the first pass, `applied` differs even from insets of zero, so the anchors
    // get set.
    if (applied != screenInsets) {
        applied = screenInsets;
        GetTransform()->SetAnchors({0, 0}, {1, 1});
        GetTransform()->SetMargin(screenInsets);
    }
    LayOutChildren(RawObject());
}

}  // namespace corvane::engine
