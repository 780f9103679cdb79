/*
 * Draws the popup of a forced download and reports its closing. The popup keeps no download state
 * of its own: LateUpdate reads progress, failure and text from ForceDownloadController, and Retry
 * goes back to it. Leaving the state, by whatever way, ends in OnPopupClosed.
 */
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/content/downloads/ForceDownloadController.h"
#include "game/core/localization/Localize.h"
#include "game/core/states/StateManager.h"
#include "game/core/ui/UI.h"
#include "game/core/ui/UIWidget.h"

namespace corvane::content {

/// The state of the download popup. However it is left, the request is answered.
class DownloadPopupStateManager : public flow::StateManager {
    COMPONENT(DownloadPopupStateManager, StateManager)

    void Exit() override {
        StateManager::Exit();
        // The controller may also call this itself after closing the state; the second call finds
        // the popup already closed and does nothing.
        ForceDownloadController::Instance()->OnPopupClosed();
    }
};
REGISTER(DownloadPopupStateManager);

/// Shows how far the download is, or that it failed, with Retry and Close.
class DownloadProgressPopupUI : public ui::UI {
    COMPONENT(DownloadProgressPopupUI, UI, progressSlider, progressText, featureText, progressView,
              retryView, btnRetry, btnClose)

    void OnClick(Ref<ui::UIWidget> widget) override {
        if (widget == btnRetry) ForceDownloadController::Instance()->RetryDownload();
    }

    void LateUpdate() override {
        constexpr float kFillPerSecond = 300;
        const auto controller = ForceDownloadController::Instance();
        if (!controller || !controller->IsPopupOpen()) return;
        const bool hasFailed = controller->HasFailed();
        progressView->SetActive(!hasFailed);
        retryView->SetActive(hasFailed);
        btnRetry->SetActive(hasFailed);
        btnClose->SetActive(hasFailed);
        // The bar climbs by at most 300 points a second, so at 60 frames a second by 5 a frame,
        // and a finished download still takes a third of a second to fill it. A fall, as when a
        // retry starts from 0, shows at once.
        shown = std::min(controller->DownloadProgress(),
                         shown + kFillPerSecond * Clock::UnscaledDeltaTime());
        // The slider takes a fraction, while shown runs in percent.
        progressSlider->SetValue(shown / 100);
        progressText->SetText(core::Localize("DownloadProgress", Format("{0:0.00}%", shown)));
        featureText->SetText(controller->DownloadText());
    }

    Ref<Slider> progressSlider;
    Ref<Text> progressText;
    Ref<Text> featureText;
    Ref<GameObject> progressView;
    Ref<GameObject> retryView;
    Ref<ui::UIWidget> btnRetry;
    Ref<ui::UIWidget> btnClose;
    float shown = 0;
};
REGISTER(DownloadProgressPopupUI);

}  // namespace corvane::content
