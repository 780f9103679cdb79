/*
 * Shows the spinner and holds back the back key while the request count is above zero.
 */
#include "game/ui/popups/ProcessingView.h"

#include "game/core/states/BackButtonManager.h"

namespace corvane::ui {

REGISTER(ProcessingView);

void ProcessingView::OnEnable() {
    const auto swallowWhileBusy = [this] { return apiReferenceCount > 0; };
    flow::BackButtonManager::AddSelfBackButtonHandler(this, {this, swallowWhileBusy},
                                                      flow::BackLayer::Overlay);
}

void ProcessingView::SetCount(int count) {
    // Two starts and one stop leave 1, so the spinner stays until the last request ends.
    apiReferenceCount = count;
    viewObject->SetActive(count > 0);
}

Ref<IProcessingView> ProcessingSpinner() { return ProcessingView::Instance(); }

}  // namespace corvane::ui
