#pragma once

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/ui/UIWidget.h"
#include "game/persistence/level/BoosterSignals.h"

namespace corvane::level {

/// The video was watched, its booster is enabled and the level is played on: it can go back to
/// play.
struct OnBoosterAdWatchSuccessSignal {};

/// The button that rescues a lost level for a video, for a player with no booster to do it.
class AdWatchReviveBoosterView : public ui::UIWidget {
    COMPONENT(AdWatchReviveBoosterView, UIWidget)

public:
    static bool CanShowAd();

private:
    void OnClicked() override;
};

}  // namespace corvane::level
