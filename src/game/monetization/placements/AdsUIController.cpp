/*
 * Runs what ad buttons share: a refresh loop, the tap, the greyed look and a tooltip that closes
 * itself. OnEnable starts the loop, which calls the subclass's UpdateUI; a tap on the button goes
 * to OnClickWatchAd when online and to a tooltip when not. A subclass that overrides OnEnable must
 * call this one too, or it gets neither loop nor taps.
 */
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

void AdsUIController::ShowTooltip(const std::string& text, bool follows) {
    watchAdButton->tooltipSetup = {
        .Text = text, .StayOnPointerClick = true, .StayOnPointerExit = true};
    ui::TooltipHandler::Show(watchAdButton, true);
    tooltipFollows = follows;
    // The earlier countdown must stop first: with the default 2 seconds, a tooltip shown again at
    // 1.5 would otherwise close at 2 instead of 3.5.
    closingTooltip.Stop();
    closingTooltip =
        AfterRealSeconds(tooltipShowDuration, {this, [this] {
                                                   tooltipFollows = false;
                                                   ui::TooltipHandler::Show(watchAdButton, false);
                                               }});
}

void AdsUIController::RetellTooltip(const std::string& text) {
    // An unchanged text is skipped, so this may be called on each refresh. The countdown to
    // closing runs on untouched.
    if (!tooltipFollows || watchAdButton->tooltipSetup.Text == text) return;
    watchAdButton->tooltipSetup.Text = text;
    ui::TooltipHandler::Retell(watchAdButton);
}

}  // namespace corvane::monetization
