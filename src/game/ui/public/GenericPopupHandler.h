#pragma once

#include "game/core/localization/Localize.h"
#include "game/persistence/records/PopupDataInfo.h"
#include "game/ui/public/UIGenericPopup.h"

namespace corvane::ui {

/// A question with two answers. The back key rejects.
struct GenericPopUpInfo {
    core::LocalizedString title{};
    core::LocalizedString message{};
    core::LocalizedString subMessage{};
    Action<> onAccept{};
    Action<> onReject{};
    core::LocalizedString acceptText{};  ///< "Yes" if left empty
    core::LocalizedString rejectText{};  ///< "No" if left empty
};

/// Popups for features that have no screen of their own: one question and one message at a time.
/// With neither a title nor a message, nothing is shown.
class GenericPopupHandler : public Singleton<GenericPopupHandler> {
public:
    /// An open question is replaced without an answer.
    void Ask(const GenericPopUpInfo& info);
    void CloseQuestion();

    /// An open message is closed first, as by its button.
    void Show(const persistence::PopupDataInfo& info);
    /// The message with its error code and the player's name filled in.
    static std::string MessageOf(const persistence::PopupDataInfo& info);

private:
    Ref<UIGenericPopup> question;
    Ref<UIGenericPopup> message;
    Action<> closeCallback;
};

}  // namespace corvane::ui
