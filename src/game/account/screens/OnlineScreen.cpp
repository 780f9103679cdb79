/*
 * Runs a screen's server calls behind its spinner. WhenOnline puts a connection probe before an
 * action, and Await wraps the handling of a reply. Both take the spinner down before handing on
 * control, so the next step can raise it again.
 */
#include "game/account/screens/OnlineScreen.h"

#include "game/core/network/NetworkUtility.h"
#include "game/core/signals/PopupSignals.h"
#include "game/ui/public/GenericPopups.h"

namespace corvane::account {

REGISTER(OnlineScreen);

void OnlineScreen::WhenOnline(Action<> action) {
    SetBusy(true);
    const auto onProbed = [this, action](bool isOnline) {
        SetBusy(false);
        if (isOnline) return action();
        Fire<core::OpenNoInternetPopup>();
    };
    NetworkUtility::Instance()->ForceCheckIfConnectedToInternetAndCallback({this, onProbed});
}

// The spinner goes up as soon as this is called, so call it only while building the request that
// will use the callback; otherwise nothing takes it down.
YRApi::Callback OnlineScreen::Await(Action<const Json&> success, Action<> failure) {
    SetBusy(true);
    return {this, [this, success, failure](bool isSuccess, const Json& reply) {
                SetBusy(false);
                if (isSuccess) return success(reply);
                failure();
                // With no answer the services may have done it: sent again, it counts once.
                ShowFailure(reply.IsNull() ? core::Localize("AccountNoAnswer")
                                           : YRApi::MessageOf(reply));
            }};
}

void OnlineScreen::ShowFailure(const std::string& message) {
    ui::ShowMessage({.title = core::Localize("AccountFailedTitle"),
                     .message = IsBlank(message) ? core::Localize("AccountFailed") : message,
                     .isLocalizationKey = false});
}

}  // namespace corvane::account
