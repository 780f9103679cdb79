#include "game/monetization/placements/AdsUIController.h"

#include "game/core/localization/Localize.h"
#include "game/core/network/NetworkUtility.h"
#include "game/core/ui/TooltipHandler.h"
#include "game/core/ui/UI.h"

namespace corvane::monetization {

namespace {

constexpr float kRefreshSeconds = 0.25f;

}  // namespace

REGISTER(AdsUIController);

void AdsUIController::OnEnable() {
    ui::HearTaps(*this, {this, &AdsUIController::OnTap});
    StartRoutine(KeepUpToDate());
}

Routine AdsUIController::KeepUpToDate() {
    while (true) {
        UpdateUI();
        co_await RealSeconds(kRefreshSeconds);
    }
}

void AdsUIController::OnTap(Ref<ui::UIWidget> widget) {
    if (widget != watchAdButton) return;
    if (NetworkUtility::IsInternetConnection()) return OnClickWatchAd();
    ShowTooltip(core::Localize("NoInternetText2"));
}

void AdsUIController::ShowAvailable(bool isAvailable) {
    ground->SetSprite(isAvailable && NetworkUtility::IsInternetConnection() ? enabledSprite
                                                                            : disabledSprite);
}

void AdsUIController::ShowTooltip(const std::string& text) {
    watchAdButton->tooltipSetup = {
        .Text = text, .StayOnPointerClick = true, .StayOnPointerExit = true};
    ui::TooltipHandler::Show(watchAdButton, true);
    closingTooltip.Stop();
    closingTooltip = AfterRealSeconds(
        tooltipShowDuration, {this, [this] { ui::TooltipHandler::Show(watchAdButton, false); }});
}

}  // namespace corvane::monetization
