#pragma once

#include "game/core/ui/UIGenericPopup.h"
#include "game/ui/public/GenericPopups.h"

namespace corvane::ui {

/// Popups for features that have no screen of their own: one question and one message at a time.
/// With neither a title nor a message, nothing is shown.
class GenericPopupHandler : public Singleton<GenericPopupHandler> {
public:
    /// An open question is replaced without an answer.
    void Ask(const GenericPopUpInfo& info);
    void CloseQuestion();

    /// An open message is closed first, as by its button.
    void Show(const persistence::PopupDataInfo& info);
    bool IsMessageOpen() const { return message && message->IsOpen(); }
    /// The message with its error code and the player's name filled in.
    static std::string MessageOf(const persistence::PopupDataInfo& info);

private:
    Ref<UIGenericPopup> question;
    Ref<UIGenericPopup> message;
    Action<> closeCallback;
};

}  // namespace corvane::ui
