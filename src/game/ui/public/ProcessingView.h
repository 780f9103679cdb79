#pragma once

#include "game/core/Core.h"

namespace corvane::ui {

/// A spinner over everything, for as long as more requests have started than stopped.
class ProcessingView : public SceneSingleton<ProcessingView> {
    COMPONENT(ProcessingView, SceneSingleton<ProcessingView>, viewObject)

public:
    void StartProcessing() { SetCount(apiReferenceCount + 1); }
    void StopProcessing() { SetCount(apiReferenceCount - 1); }

private:
    void OnEnable() override;
    void SetCount(int count);

    Ref<GameObject> viewObject;
    int apiReferenceCount = 0;
};

}  // namespace corvane::ui
