#pragma once

#include "game/core/input/InputMapDataSO.h"
#include "game/core/ui/UI.h"

namespace corvane::ui {

/// Chooses how many taps throw food away.
class TrashPopupUIController : public UI {
    COMPONENT(TrashPopupUIController, UI, inputMapDataSO, btnDoubleTap, btnTripleTap, doubleTapTick,
              tripleTapTick)

    void OnEnable() override { ShowTicks(); }
    void OnClick(Ref<UIWidget> widget) override;
    void ShowTicks();

    Ref<core::InputMapDataSO> inputMapDataSO;
    Ref<UIWidget> btnDoubleTap;
    Ref<UIWidget> btnTripleTap;
    Ref<GameObject> doubleTapTick;
    Ref<GameObject> tripleTapTick;
};

/// The player picked a gesture in that popup, whether or not it was a change.
struct TrashGesturePickedSignal {
    bool isTripleTap = false;
};

}  // namespace corvane::ui
