/*
 * Eases a slider towards shared progress, using unscaled time so that game time scale does not
 * affect it.
 */
#include "game/flow/loading/LoadingBar.h"

#include <algorithm>

#include "game/core/states/LoadingScreenDataSO.h"

namespace corvane::flow {

REGISTER(LoadingBar);

void LoadingBar::Update() {
    const float target = LoadingScreenDataSO::Me().Progress();
    // When progress drops, say from 0.8 to 0.2, the bar refills from 0 rather than jumping back.
    const float from = fillBar->Value() > target ? 0 : fillBar->Value();
    fillBar->SetValue(std::min(target, from + fillSpeed * Clock::UnscaledDeltaTime()));
}

}  // namespace corvane::flow
