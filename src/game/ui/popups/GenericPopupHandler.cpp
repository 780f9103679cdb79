/*
 * Builds question and message popups from plain data and keeps one of each kind. The two kinds are
 * independent: a question does not close a message, nor the other way round. Each request gets a
 * fresh popup, and the free functions at the end pass their calls to the singleton.
 */
#include "game/ui/popups/GenericPopupHandler.h"

#include "game/persistence/records/PlayerProfile.h"

namespace corvane::ui {
namespace {

constexpr char kPlayerNamePlaceHolder[] = "<PlayerName>";

Ref<UIGenericPopup> MakePopup() {
    const auto popup = Template<UIGenericPopup>("GenericPopup").Instantiate();
    DontDestroyOnLoad(popup);
    return popup;
}

}  // namespace

void GenericPopupHandler::Ask(const GenericPopUpInfo& info) {
    if (info.title.Key.empty() && info.message.Key.empty()) return;
    CloseQuestion();
    // Serves both the "no" button and dismissal, so the asker gets the same answer from either.
    const Action<> reject = [info] { info.onReject(); };
    question = MakePopup();
    question->Init({.header = core::Localize(info.title),
                    .message = core::Localize(info.message),
                    .onYes = [info] { info.onAccept(); },
                    .onNo = reject},
                   reject);
    question->SetSubMessage(core::Localize(info.subMessage));
    question->SetButtonTexts(core::Localize(info.acceptText), core::Localize(info.rejectText));
}

void GenericPopupHandler::CloseQuestion() {
    if (question) question->Close();
}

void GenericPopupHandler::Show(const persistence::PopupDataInfo& info) {
    if (info.title.empty() && info.message.empty()) return;
    // A loop, because the callback may itself call Show and so open another message; that one is
    // closed and reported too before the new message appears.
    while (message && message->IsOpen()) {
        message->Close();
        closeCallback();
    }
    closeCallback = [info] { info.onClose(); };
    message = MakePopup();
    message->Init({.header = info.isLocalizationKey ? core::LocalizeOr(info.title, "") : info.title,
                   .message = MessageOf(info),
                   .onOk = closeCallback},
                  closeCallback);
}

std::string GenericPopupHandler::MessageOf(const persistence::PopupDataInfo& info) {
    // For localized messages, a text filed under the error code wins over the general message; if
    // neither key is found, the text starts empty.
    std::string text = info.isLocalizationKey
                           ? core::LocalizeOr(info.errorCode, core::LocalizeOr(info.message, ""))
                           : info.message;
    text = Replace(text, "{0}", info.errorCode);
    // The code is appended only if the text does not contain it yet. With code "E7", "Failed
    // ({0})" becomes "Failed (E7)", while "Failed" becomes "Failed - E7".
    if (!Contains(text, info.errorCode)) text += " - " + info.errorCode;
    if (!Contains(text, kPlayerNamePlaceHolder)) return text;
    return Replace(text, kPlayerNamePlaceHolder, persistence::profileRecord->playerName);
}

void AskQuestion(const GenericPopUpInfo& info) { GenericPopupHandler::Me().Ask(info); }

bool IsMessageOpen() { return GenericPopupHandler::Me().IsMessageOpen(); }

void ShowMessage(const persistence::PopupDataInfo& info) { GenericPopupHandler::Me().Show(info); }

}  // namespace corvane::ui
