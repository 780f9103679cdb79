#pragma once

#include "game/core/Core.h"
#include "game/ui/public/Processing.h"

namespace corvane::ui {

/// A spinner over everything, for as long as more requests have started than stopped.
class ProcessingView : public SceneSingleton<ProcessingView>, public IProcessingView {
    COMPONENT(ProcessingView, SceneSingleton<ProcessingView>, viewObject)

public:
    void StartProcessing() override { SetCount(apiReferenceCount + 1); }
    void StopProcessing() override { SetCount(apiReferenceCount - 1); }

private:
    void OnEnable() override;
    void SetCount(int count);

    Ref<GameObject> viewObject;
    int apiReferenceCount = 0;
};

}  // namespace corvane::ui
