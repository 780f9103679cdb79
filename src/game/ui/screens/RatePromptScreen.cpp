/*
 * Opens the store page for this app's identifier when btnRate is tapped, and closes the prompt on
 * either button; any other widget does nothing.
 */
#include "game/ui/screens/RatePromptScreen.h"

#include "game/core/states/StateEvent.h"
#include "game/core/states/StateManager.h"
#include "platform/device/Device.h"
#include "platform/device/UrlOpener.h"

namespace corvane::ui {

REGISTER(RatePromptScreen);

void RatePromptScreen::OnClick(Ref<ui::UIWidget> widget) {
    if (widget == btnRate) {
        platform::UrlOpener::Open(
            Format("market://details?id={0}", platform::Device::kAppIdentifier));
    }
    // Agreeing closes the prompt too, so it is gone on return from the store.
    if (widget == btnRate || widget == btnLater) flow::Close(*this);
}

}  // namespace corvane::ui
