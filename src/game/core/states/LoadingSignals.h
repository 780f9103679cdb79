#pragma once

#include "game/core/signals/Channel.h"

namespace corvane::flow {

/// True shows the loading screen, false hides it.
CHANNEL(LoadingScreenEnableDisableSignalSO, bool);
/// Raised whenever `LoadingScreenDataSO` changes.
CHANNEL(LoadingScreenDataUpdatedSignalSO);

}  // namespace corvane::flow
