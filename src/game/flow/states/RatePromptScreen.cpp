/*
 * Closes the prompt on either button; the rate button first opens the app's page in the store
 * through a market link. Other widgets do nothing.
 */
#include "game/flow/states/RatePromptScreen.h"

#include "game/flow/statemachine/StateEvent.h"
#include "platform/device/Device.h"
#include "platform/device/UrlOpener.h"

namespace corvane::flow {

REGISTER(RatePromptScreen);

void RatePromptScreen::OnClick(Ref<ui::UIWidget> widget) {
    if (widget == btnRate) {
        platform::UrlOpener::Open(
            Format("market://details?id={0}", platform::Device::kAppIdentifier));
    }
    if (widget == btnRate || widget == btnLater) Pop();
}

}  // namespace corvane::flow
