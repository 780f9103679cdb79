/*
 * Prepares the intro video and plays it once prepared; its end and the skip button share one
 * finish, which saves that it was shown before the map's scene loads.
 */
#include "game/flow/startup/VideoPlayerManager.h"

#include "engine/ui/Button.h"
#include "engine/video/VideoPlayer.h"
#include "game/flow/startup/PreGameStateManager.h"
#include "game/persistence/records/GameData.h"

namespace corvane::flow {
namespace {
constexpr char kVideoFileName[] = "QV_IntroVideo.mp4";
}

REGISTER(VideoPlayerManager);

void VideoPlayerManager::Start() {
    videoPlayer->prepared.Add(videoPlayer, &VideoPlayer::Play);
    videoPlayer->finished.Add(this, &VideoPlayerManager::Finish);
    videoPlayer->Prepare(kVideoFileName);
}

void VideoPlayerManager::OnClick(Ref<ui::UIWidget> widget) {
    if (widget->Is(skipButton)) Finish();
}

void VideoPlayerManager::Finish() {
    // The video's end and a click can both arrive, and only the first may save and load the scene.
    if (std::exchange(isFinished, true)) return;
    videoPlayer->Stop();
    persistence::gameDataRecord->hasShownIntroVideo = true;
    persistence::gameDataRecord.Save();
    PreGameStateManager::LoadLandingScene();
}

}  // namespace corvane::flow
