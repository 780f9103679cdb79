/*
 * Closes the popup on the stay button and requests the game's quit on the leave button.
 */
#include "game/ui/popups/QuitePopupView.h"

#include "game/core/states/StateEvent.h"
#include "game/core/states/StateManager.h"

namespace corvane::ui {

REGISTER(QuitePopupView);

void QuitePopupView::OnClick(Ref<UIWidget> widget) {
    if (widget == btnStay) flow::Close(*this);
    if (widget == btnLeave) Frame::RequestQuit();
}

}  // namespace corvane::ui
