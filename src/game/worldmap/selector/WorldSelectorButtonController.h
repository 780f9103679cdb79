#pragma once

#include "engine/animation/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/states/StateEvent.h"
#include "game/core/worldmap/WorldMapSignals.h"
#include "game/persistence/worldmap/WorldMapData.h"
#include "game/worldmap/downloads/WorldDownloadTracker.h"

namespace corvane::ui {
class UIWidget;
}

namespace corvane::worldmap {

/// The selector of worlds, over the map.
inline const flow::State kWorldSelectorState{"WorldSelector"};

/// One world in the selector: its picture and name, and whether it is locked, shown or on its way.
class WorldSelectorButtonController : public Component {
    COMPONENT(WorldSelectorButtonController, Component, worldButton, picture, worldText,
              lockedAnimator, shownMark, downloadingMark)

public:
    /// `previousWorld` is the name of the world that opens this one when it is finished.
    void Initialize(const WorldMapData& data, unsigned shownWorld, std::string previousWorld);

private:
    void OnEnable() override { Subscribe(&WorldSelectorButtonController::OnTracked); }
    void OnTracked(const WorldDownloadTrackerSignal& signal);
    void OnTap(Ref<ui::UIWidget> widget);
    void OnClick();

    Ref<Button> worldButton;
    Ref<Image> picture;
    Ref<Text> worldText;
    Ref<Animator> lockedAnimator;
    Ref<GameObject> shownMark;
    Ref<GameObject> downloadingMark;
    unsigned worldId = 0;
    bool isLocked = true;
    bool isShown = false;
    std::string name;
    std::string previousWorld;
};

}  // namespace corvane::worldmap
