/*
 * Clamps the progress to 0 to 1 and stores it before signalling, so listeners read the new value.
 */
#include "game/core/states/LoadingScreenDataSO.h"

#include <algorithm>

#include "game/core/states/LoadingSignals.h"

namespace corvane::flow {

void LoadingScreenDataSO::UpdateData(float newProgress) {
    progress = std::clamp(newProgress, 0.f, 1.f);
    LoadingScreenDataUpdatedSignalSO::Get()->Invoke();
}

}  // namespace corvane::flow
