#include "game/ui/popups/QuitePopupView.h"

#include "game/core/flow/StateEvent.h"

namespace corvane::ui {

REGISTER(QuitePopupView);

void QuitePopupView::OnClick(Ref<UIWidget> widget) {
    if (widget == btnStay) flow::Pop();
    if (widget == btnLeave) Frame::RequestQuit();
}

}  // namespace corvane::ui
