#pragma once

#include "game/tutorials/overlay/HighlightInfo.h"

namespace corvane::tutorials {

/// Dims the screen except for some spots. There is one overlay at most.
class HighlightManager : public SingletonAuto<HighlightManager> {
    COMPONENT(HighlightManager, SceneSingleton<HighlightManager>)

public:
    /// Replaces the overlay that is open.
    void ShowHighlight(const Highlights& highlights);
    /// Does nothing while an overlay is open.
    void ShowHighlightForDuration(const Highlights& highlights, float duration,
                                  Action<> onClosed = {});
    void CloseHighlight();
    bool IsOpen() const { return static_cast<bool>(overlay); }

private:
    Ref<GameObject> overlay;
};

}  // namespace corvane::tutorials
