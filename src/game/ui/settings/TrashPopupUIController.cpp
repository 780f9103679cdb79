#include "game/ui/settings/TrashPopupUIController.h"

#include "game/ui/public/UIWidget.h"

namespace corvane::ui {

REGISTER(TrashPopupUIController);

void TrashPopupUIController::OnClick(Ref<UIWidget> widget) {
    const bool isTriple = widget == btnTripleTap;
    if (!isTriple && widget != btnDoubleTap) return;
    inputMapDataSO->SetTrashInput(isTriple ? GameplayInputType::OnTripleClick
                                           : GameplayInputType::OnDoubleClick);
    ShowTicks();
    Fire(TrashGesturePickedSignal{isTriple});
}

void TrashPopupUIController::ShowTicks() {
    doubleTapTick->SetActive(inputMapDataSO->TrashInput() == GameplayInputType::OnDoubleClick);
    tripleTapTick->SetActive(inputMapDataSO->TrashInput() == GameplayInputType::OnTripleClick);
}

}  // namespace corvane::ui
