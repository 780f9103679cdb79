/*
 * Turns popup signals into popups, with a separate template and slot for each kind, so different
 * notices can be open together. Open does the work for all three; the crash notice goes through
 * GenericPopupHandler instead.
 */
#include "game/ui/popups/RequestedPopups.h"

#include "engine/support/CrashReport.h"
#include "game/persistence/store/KeyFiles.h"
#include "game/ui/popups/GenericPopupHandler.h"

namespace corvane::ui {
namespace {

/// The template decides which buttons there are, so each needs a callback that stays alive.
Action<> Always(Action<> callback) {
    return [callback] { callback(); };
}

}  // namespace

REGISTER(RequestedPopups);

void RequestedPopups::OnEnable() {
    Subscribe<core::OpenNoInternetPopup>(
        [this](const core::PopupRequest& request) { Open(noInternetPopup, noInternet, request); });
    Subscribe<core::OpenNewContentPopup>(
        [this](const core::PopupRequest& request) { Open(newContentPopup, newContent, request); });
    Subscribe<persistence::CannotSaveSignal>([this] { Open(cannotSavePopup, cannotSave, {}); });
    if (const std::string report = CrashReport::TakeUnseen(); !report.empty()) {
        // The report travels as the error code, which MessageOf works into the text.
        GenericPopupHandler::Me().Show(
            {.title = "CrashNoticeTitle", .message = "CrashNotice", .errorCode = report});
    }
}

void RequestedPopups::Open(const Template<UIGenericPopup>& look, Ref<UIGenericPopup>& shown,
                           const core::PopupRequest& request) {
    // A popup still open is filled anew instead of stacked; `shown` is a reference, so a new one
    // lands in the member.
    if (!shown || !shown->IsOpen()) shown = look.Instantiate(this);
    // Dismissal runs all four callbacks in this order, so a requester who set just one still hears
    // of it.
    const auto runAll = [request] {
        for (const auto& callback : {request.onOk, request.onNo, request.onYes, request.onClose}) {
            callback();
        }
    };
    shown->Init({request.header, request.message, Always(request.onYes), Always(request.onNo),
                 Always(request.onOk), Always(request.onClose)},
                runAll);
}

}  // namespace corvane::ui
