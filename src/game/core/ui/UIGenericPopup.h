#pragma once

#include "game/core/signals/PopupSignals.h"
#include "game/core/ui/UI.h"

namespace corvane::ui {

/// A header, a message and up to four buttons, above everything else. A button is shown only if
/// it has a callback; a tap closes the popup and then runs that callback.
class UIGenericPopup : public UI {
    COMPONENT(UIGenericPopup, UI, txtHeader, txtMessage, Optional(txtSubMessage),
              Optional(btnClose), Optional(btnYes), Optional(btnNo), Optional(btnOk))

public:
    /// `onBack` is what the back key runs, after closing the popup.
    void Init(const core::PopupRequest& request, Action<> onBack);
    /// Empty texts leave the template's own.
    void SetSubMessage(const std::string& text);
    void SetButtonTexts(const std::string& yes, const std::string& no);

    /// Closes it without running anything.
    void Close();
    bool IsOpen() const { return !isClosed; }

private:
    void OnEnable() override;
    void OnClick(Ref<UIWidget> widget) override;
    bool OnBackKey();
    void CloseAndRun(Action<> callback);

    Ref<Text> txtHeader;
    Ref<Text> txtMessage;
    Ref<Text> txtSubMessage;
    Ref<UIWidget> btnClose;
    Ref<UIWidget> btnYes;
    Ref<UIWidget> btnNo;
    Ref<UIWidget> btnOk;
    core::PopupRequest callbacks;
    Action<> onBack;
    bool isClosed = false;
};

}  // namespace corvane::ui
