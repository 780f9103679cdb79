#include "engine/ui/Image.h"
#include "game/core/Core.h"

namespace corvane::flow {

/// The loading screen's plain opaque floor. It stands while the old scene is on its way out, so
/// that the renderer leaves out all of that scene. Once the new scene is in it steps aside: the
/// new scene is drawn beneath the screen's own pictures while the full bar holds, and its pictures
/// are read by the time the screen goes.
class LeavingSceneCover : public Component {
    COMPONENT(LeavingSceneCover, Component, image)

    void LateUpdate() override { image->SetEnabled(Scenes::IsLoading()); }

    Ref<Image> image;
};

REGISTER(LeavingSceneCover);

}  // namespace corvane::flow
