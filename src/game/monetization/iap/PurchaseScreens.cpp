// What any purchase shows, whichever screen it began on.
#include "engine/ui/PicturesAhead.h"
#include "game/core/ui/SoundSignals.h"
#include "game/core/ui/UIGenericPopup.h"
#include "game/monetization/iap/IAPHandler.h"
#include "game/ui/public/Processing.h"

namespace corvane::monetization {

namespace {

constexpr char kSuccessPopup[] = "PurchaseSuccessPopup";

/// Keeps the spinner up from the tap on a price to the store's answer.
class IAPLoadingScreen : public Component {
    COMPONENT(IAPLoadingScreen, Component)

    void OnEnable() override { Subscribe(&IAPLoadingScreen::Show); }

    void Show(const ShowIAPLoadingScreen& signal) {
        // The thanks that a purchase ends on is read while the store answers.
        if (signal.shouldShow) PicturesAhead::Read(Template<>(kSuccessPopup));
        const auto spinner = ui::ProcessingSpinner();
        if (!spinner || std::exchange(isShown, signal.shouldShow) == signal.shouldShow) return;
        isShown ? spinner->StartProcessing() : spinner->StopProcessing();
    }

    bool isShown = false;
};

REGISTER(IAPLoadingScreen);

}  // namespace

void ShowPurchaseResult(bool success, Action<> onClose) {
    const auto popup =
        Template<ui::UIGenericPopup>(success ? kSuccessPopup : "PurchaseFailurePopup")
            .Instantiate();
    DontDestroyOnLoad(popup);
    const Action<> close = [onClose] { onClose(); };
    popup->Init({.onOk = close}, close);
    if (success) ui::PlaySound(ui::SFXSoundID::IAPSuccess);
}

}  // namespace corvane::monetization
