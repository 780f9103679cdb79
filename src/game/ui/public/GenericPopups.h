#pragma once

#include "game/core/localization/Localize.h"
#include "game/persistence/records/PopupDataInfo.h"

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

// For features that have no screen of their own: one question and one message at a time. With
// neither a title nor a message, nothing is shown.

/// An open question is replaced without an answer.
void AskQuestion(const GenericPopUpInfo& info);
/// An open message is closed first, as by its button.
void ShowMessage(const persistence::PopupDataInfo& info);
/// Whether a message is open, which another would close before it was read.
bool IsMessageOpen();

}  // namespace corvane::ui
