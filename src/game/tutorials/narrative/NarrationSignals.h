#pragma once

#include "game/tutorials/public/NarrativeData.h"

namespace corvane::tutorials {

/// A line of a story scene is shown.
struct OnDialogueEnter {
    DialogueData data;
};

/// A line is left; `index` is its speaker's place on the stage.
struct OnDialogueExit {
    int index = 0;
};

/// A line is shown; `dialoguekey` is its marker.
struct OnDialogueShownEvent {
    std::string dialoguekey;
};

}  // namespace corvane::tutorials
