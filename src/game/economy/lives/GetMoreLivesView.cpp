/*
 * Keeps a panel of life offers current along two paths. `WatchLives` runs `UpdateView` on enabling
 * and after each change, which decides what is visible, while the `CountDown` routine rewrites the
 * texts that contain a time. Clicks go out to `LifeSystem`, the gem refill or the inbox signal,
 * and the handler touches no widget itself, so what a click changes reaches the panel through
 * those two paths.
 */
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/localization/Localize.h"
#include "game/core/signals/CommonSignals.h"
#include "game/core/time/TimeText.h"
#include "game/core/ui/UI.h"
#include "game/economy/lives/LifeRefill.h"
#include "game/economy/lives/WatchLives.h"
#include "game/persistence/economy/LifeSystem.h"

namespace corvane::economy {

/// A panel with every way to get lives: gems, a video, the clan and the inbox.
class GetMoreLivesView : public ui::UI {
    COMPONENT(GetMoreLivesView, UI, tickerText, lifeIcon, heartIcon, infiniteHeartIcon,
              firstButtonRow, btnRefillLives, btnFreeLife, btnRequestLives, btnGoToInbox)

    void OnClick(Ref<ui::UIWidget> widget) override {
        // False asks for no store when the gems are short, unlike the lives popup, which passes
        // true.
        if (widget->Is(btnRefillLives)) BuyLivesRefill(false);
        if (widget->Is(btnFreeLife)) LifeSystem::Me().GetLivesFromAd();
        if (widget->Is(btnRequestLives)) LifeSystem::Me().Request();
        if (widget->Is(btnGoToInbox)) Fire(OpenInboxSignal{InboxTabs::Lives});
    }

    void OnEnable() override {
        WatchLives(*this, {this, &GetMoreLivesView::UpdateView});
        StartRoutine(CountDown());
    }

    void UpdateView() {
        const LifeSystem& lives = LifeSystem::Me();
        tickerText->SetActive(lives.CanAdd());
        lifeIcon->SetSprite(lives.IsInfiniteActive() ? infiniteHeartIcon : heartIcon);
        firstButtonRow->SetActive(!lives.CanPlay());
        btnFreeLife->SetActive(lives.Rules().ads.isActive);
        btnRequestLives->SetActive(lives.Rules().request.isActive);
    }

    // Has no exit of its own: the `co_await` hands control back to the engine on every pass, and
    // without it the loop would never let the frame end.
    Routine CountDown() {
        constexpr double kRefreshSeconds = 0.5;
        while (true) {
            const LifeSystem& lives = LifeSystem::Me();
            tickerText->SetText(lives.IsInfiniteActive()
                                    ? WithTime("InfiniteLifeTicker", lives.InfiniteTimeLeft())
                                    : WithTime("LifeTicker", lives.TimeToNext()));
            // Both buttons are updated even while `UpdateView` hides them, so one that is switched
            // on already has a recent label.
            ShowOption(*btnFreeLife, "FreeLife", lives.GetAdsRemainTime());
            ShowOption(*btnRequestLives, "RequestLife", lives.GetRequestRemainTime());
            co_await RealSeconds(kRefreshSeconds);
        }
    }

    static std::string WithTime(const std::string& key, TimeSpan left) {
        return core::Localize(key, GetRemainingTimeIn2digit(left.TotalSeconds()));
    }

    // A wait of zero or less means ready. With key "FreeLife" and 90 seconds left, the button is
    // disabled and reads "FreeLifeTicker" with that time filled in; at zero it is enabled and
    // reads plain "FreeLife".
    static void ShowOption(Button& button, const std::string& key, TimeSpan wait) {
        const bool isReady = wait <= TimeSpan();
        button.SetInteractable(isReady);
        button.SetLabel(isReady ? core::Localize(key) : WithTime(key + "Ticker", wait));
    }

    Ref<Text> tickerText;
    Ref<Image> lifeIcon;
    Ref<Sprite> heartIcon;
    Ref<Sprite> infiniteHeartIcon;
    Ref<GameObject> firstButtonRow;
    Ref<Button> btnRefillLives;
    Ref<Button> btnFreeLife;
    Ref<Button> btnRequestLives;
    Ref<Button> btnGoToInbox;
};

REGISTER(GetMoreLivesView);

}  // namespace corvane::economy
