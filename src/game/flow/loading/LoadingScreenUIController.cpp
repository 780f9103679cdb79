/*
 * Holds the interaction block while enabled and puts a random tip in the text, choosing again only
 * when a progress signal finds the old tip expired.
 */
#include "game/flow/loading/LoadingScreenUIController.h"

#include <algorithm>

#include "engine/support/Random.h"
#include "engine/ui/Text.h"
#include "game/core/localization/Localize.h"
#include "game/core/states/LoadingSignals.h"

namespace corvane::flow {
namespace {
// Kept outside the controller so that the next loading screen can continue the same tip; 0 means
// none chosen yet.
int tipsSuffix = 0;
double tipsTimeStamp = 0;
}  // namespace

REGISTER(LoadingScreenUIController);

void LoadingScreenUIController::OnEnable() {
    hold.Hold();
    Subscribe(LoadingScreenDataUpdatedSignalSO::Get(), &LoadingScreenUIController::SetLoadingText);
    SetLoadingText();
}

void LoadingScreenUIController::OnDisable() { hold.Lift(); }

void LoadingScreenUIController::SetLoadingText() {
    if (loadingTipsCount == 0) return;
    if (tipsSuffix == 0 || Clock::RealTime() - tipsTimeStamp > tipsTimeSpan) {
        // The upper bound is exclusive: a count of 5 gives 1 to 4, and a count of 1 still gives
        // tip 1.
        tipsSuffix = Random::Cosmetic().Range(1, std::max(2, loadingTipsCount));
        tipsTimeStamp = Clock::RealTime();
    }
    txtLog->SetText(core::LocalizeOr(loadingTipPrefix + std::to_string(tipsSuffix), "Loading..."));
}

}  // namespace corvane::flow
