/*
 * Stores the trash gesture the player taps, moves the tick to it and signals the pick. The ticks
 * are read back from the stored gesture, so they show what was really kept.
 */
#include "game/ui/settings/TrashPopupUIController.h"

#include "game/core/ui/UIWidget.h"

namespace corvane::ui {

REGISTER(TrashPopupUIController);

void TrashPopupUIController::OnClick(Ref<UIWidget> widget) {
    const bool isTriple = widget == btnTripleTap;
    // Any other widget must not fall through, or it would count as a double tap.
    if (!isTriple && widget != btnDoubleTap) return;
    inputMapDataSO->SetTrashInput(isTriple ? core::GameplayInputType::OnTripleClick
                                           : core::GameplayInputType::OnDoubleClick);
    ShowTicks();
    Fire(TrashGesturePickedSignal{isTriple});
}

void TrashPopupUIController::ShowTicks() {
    doubleTapTick->SetActive(inputMapDataSO->TrashInput() ==
                             core::GameplayInputType::OnDoubleClick);
    tripleTapTick->SetActive(inputMapDataSO->TrashInput() ==
                             core::GameplayInputType::OnTripleClick);
}

}  // namespace corvane::ui
