/*
 * Survives scene loads, and on a scene change destroys its object once the active scene isn't
 * listed.
 */
#include "game/flow/startup/SplashScreen.h"

#include <algorithm>

namespace corvane::flow {

REGISTER(SplashScreen);

void SplashScreen::Awake() {
    DontDestroyOnLoad(this);
    Scenes::Changed().Add(this, [this] {
        if (std::ranges::count(scenes, Scenes::ActiveName()) == 0) Destroy(Object());
    });
}

}  // namespace corvane::flow
