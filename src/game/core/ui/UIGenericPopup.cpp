/*
 * Shows a popup built from a request and makes sure that at most one of its callbacks runs.
 * Enabling it puts it on top and claims the back key; `Init` then fills in texts and buttons. Taps
 * and the back key both end in `CloseAndRun`, where `isClosed` decides whether anything still
 * happens.
 */
#include "game/core/ui/UIGenericPopup.h"

#include "engine/ui/Text.h"
#include "game/core/states/BackButtonManager.h"
#include "game/core/ui/ScreenUIController.h"

namespace corvane::ui {
namespace {

void ShowIfUsed(Ref<UIWidget> button, const Action<>& callback) {
    // The template may lack the button, and one without a callback is hidden.
    if (button) button->SetActive(static_cast<bool>(callback));
}

}  // namespace

REGISTER(UIGenericPopup);

void UIGenericPopup::OnEnable() {
    SetExclusive();
    flow::BackButtonManager::AddSelfBackButtonHandler(this, {this, &UIGenericPopup::OnBackKey},
                                                      flow::BackLayer::Overlay);
}

void UIGenericPopup::Init(const core::PopupRequest& request, Action<> backAction) {
    // The request is copied whole, as its callbacks are needed long after `Init` returns.
    callbacks = request;
    onBack = std::move(backAction);
    if (!request.header.empty()) txtHeader->SetText(request.header);
    if (!request.message.empty()) txtMessage->SetText(request.message);
    ShowIfUsed(btnYes, request.onYes);
    ShowIfUsed(btnNo, request.onNo);
    ShowIfUsed(btnOk, request.onOk);
    ShowIfUsed(btnClose, request.onClose);
    Object()->GetOrAddComponent<ScreenUIController>()->Show();
}

void UIGenericPopup::SetSubMessage(const std::string& text) {
    // The line stays as the template has it until there is a text, which also switches it on.
    if (text.empty()) return;
    txtSubMessage->SetText(text);
    txtSubMessage->SetActive(true);
}

void UIGenericPopup::SetButtonTexts(const std::string& yes, const std::string& no) {
    if (!yes.empty()) btnYes->SetText(yes);
    if (!no.empty()) btnNo->SetText(no);
}

void UIGenericPopup::OnClick(Ref<UIWidget> widget) {
    if (widget == btnYes) return CloseAndRun(callbacks.onYes);
    if (widget == btnNo) return CloseAndRun(callbacks.onNo);
    if (widget == btnOk) return CloseAndRun(callbacks.onOk);
    if (widget == btnClose) return CloseAndRun(callbacks.onClose);
}

bool UIGenericPopup::OnBackKey() {
    // Once closed, the popup leaves the key alone and says so with false.
    if (isClosed) return false;
    CloseAndRun(onBack);
    return true;
}

// Closing comes first, so that the callback may open the next popup.
void UIGenericPopup::CloseAndRun(Action<> callback) {
    // A second tap while the popup is closing must not run another callback. The callback is held
    // by value, so it outlives whatever closing does to the members.
    if (isClosed) return;
    Close();
    callback();
}

void UIGenericPopup::Close() {
    if (std::exchange(isClosed, true)) return;
    // Gives up the top place first, so the canvas has its former sorting order back when the
    // screen closes.
    RemoveExclusive();
    Object()->GetOrAddComponent<ScreenUIController>()->Close(true);
}

}  // namespace corvane::ui
