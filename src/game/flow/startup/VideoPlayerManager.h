#pragma once

#include "game/core/ui/UI.h"

namespace corvane::engine {
class Button;
class VideoPlayer;
}  // namespace corvane::engine

namespace corvane::flow {

/// Plays the intro. Its end, the skip button or the back key marks it as seen and loads the map.
class VideoPlayerManager : public ui::UI {
    COMPONENT(VideoPlayerManager, UI, videoPlayer, skipButton)

    void Start() override;
    void OnClick(Ref<ui::UIWidget> widget) override;
    void Finish();

    Ref<VideoPlayer> videoPlayer;
    Ref<Button> skipButton;
    bool isFinished = false;
};

}  // namespace corvane::flow
