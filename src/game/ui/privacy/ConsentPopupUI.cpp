#include "game/core/states/StateEvent.h"
#include "game/core/states/StateManager.h"
#include "game/core/ui/UI.h"
#include "game/core/ui/UIWidget.h"

namespace corvane::ui {

/// A notice or form that only closes, by its main button as by the back key.
class ConsentPopupUI : public UI {
    COMPONENT(ConsentPopupUI, UI, btnOk)

    void OnClick(Ref<UIWidget> widget) override {
        if (widget == btnOk || widget == backButton) flow::Close(*this);
    }

    Ref<UIWidget> btnOk;
};
REGISTER(ConsentPopupUI);

}  // namespace corvane::ui
