#pragma once

// What the board's pieces tell its tip strip and the lesson's overlay.

#include <optional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "game/events/merge/content/EventContent.h"

namespace corvane::merge {

inline constexpr char kBoardTag[] = "[Merge Event]";

/// A dish is pressed: the strip shows what two of it make.
struct UpdateToolTipViewSignal {
    std::string DishId;
    int DishLevel = 0;
};
struct ClearToolTipSignal {};

/// One step of a lesson, as the overlay draws it.
struct FtueSignal {
    bool showCharacter = true;
    std::string dialogLocKey;
    std::string dialog;
    bool isFlipped = false;
    Vec2 characterAnchorPos{0, 0};
    Vec2 characterAnchor{0, 0};
    bool showTapToContinue = false;
    BlockerType blockerType = BlockerType::None;
    float opacity = 0.5f;
    Vec2 sizeDelta{0, 0};
    Vec2 blockerAnchorPos{0, 0};
    Vec2 blockerAnchor{0, 0};
    bool showHand = true;
    std::string handAnimationTrigger;
    float handScale = 0;
    std::optional<Vec2> handOffset;
    /// Where a dragging hand ends, in the world.
    std::optional<Vec2> handTapDragEndPos;
    Interaction gamePlayInteraction = Interaction::None;
    Ref<GameObject> handTapObject;
    std::vector<Ref<GameObject>> targets;
    std::vector<std::string> objectsToHighlights;
};

struct HideFtueSignal {
    std::vector<Ref<GameObject>> targets;
};

/// The overlay's "tap to continue" was tapped.
struct TryToCheckNextFtueAndRunSignal {};

/// What the guide's hand points at now, if anything.
Ref<GameObject> LessonHandTarget();

/// How the overlay draws a step, whichever kind of step it is: no targets and no hand target yet.
FtueSignal FtueLookOf(const FtueBaseInfo& step);

}  // namespace corvane::merge
