#pragma once

#include "game/account/service/YRApi.h"
#include "game/core/ui/UI.h"

namespace corvane::account {

/// A screen that waits for a server now and then, behind a spinner that takes taps and the back
/// key.
class OnlineScreen : public ui::UI {
    COMPONENT(OnlineScreen, UI, networkCheckLoader)

public:
    void SetBusy(bool isBusy) { networkCheckLoader->SetActive(isBusy); }
    /// Probes the connection, then goes on or shows the no-internet popup.
    void WhenOnline(Action<> action);
    /// Begins to wait. The callback returned ends that, and tells the player of a failure.
    YRApi::Callback Await(Action<const Json&> success, Action<> failure = {});
    /// Without a message, says that the connection failed.
    static void ShowFailure(const std::string& message);

private:
    Ref<GameObject> networkCheckLoader;
};

}  // namespace corvane::account
