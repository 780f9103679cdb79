#pragma once

#include "game/core/Core.h"

namespace corvane::ui {

/// The spinner that covers the screen while calls are under way; it counts them.
class IProcessingView {
public:
    virtual ~IProcessingView() = default;

    virtual void StartProcessing() = 0;
    virtual void StopProcessing() = 0;
};
/// Empty in a scene without one.
Ref<IProcessingView> ProcessingSpinner();

}  // namespace corvane::ui
