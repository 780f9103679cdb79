/*
 * Runs the lives popup from opening to purchase. `WatchLives` drives the display: `Refresh` sets
 * everything that depends on the state of the lives, and `UpdateTime` rewrites just the countdown.
 * A click on the refill button goes to `BuyLife`, which reports the attempt, tries to pay through
 * `BuyLivesRefill` and, on success, plays the effects and closes the popup after a delay.
 */
#include "engine/animation/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/analytics/public/ZAVEventsManager.h"
#include "game/core/economy/EconomyEvents.h"
#include "game/core/level/LevelSignals.h"
#include "game/core/localization/Localize.h"
#include "game/core/monetization/AdSignals.h"
#include "game/core/states/StateEvent.h"
#include "game/core/states/StateManager.h"
#include "game/core/time/TimeText.h"
#include "game/core/ui/SoundSignals.h"
#include "game/core/ui/UI.h"
#include "game/economy/currency/CurrencyManager.h"
#include "game/economy/lives/LifeRefill.h"
#include "game/economy/lives/WatchLives.h"
#include "game/persistence/economy/LifeSystem.h"

namespace corvane::economy {

namespace {

using analytics::ZAVEventsManager;

void ReportOption(const char* selection) {
    ZAVEventsManager::TrackEvent("lives_optionSelect", {{"selection_id", selection}});
}

// Runs before the payment, so the balances are those before the spend, and attempts that fail are
// reported too.
void ReportRefillAttempt() {
    Fire(monetization::IapOpenScreenName{"life_canvas"});
    ZAVEventsManager::TrackEvent(
        "add_lives", {{"lives_count", LifeSystem::Me().Balance()},
                      {"currency_id", CurrencyTypes::PremiumCurrency},
                      {"currency_amount", LivesRefillCost()},
                      {"currency_balance", CurrencyManager::Get(CurrencyTypes::PremiumCurrency)}});
}

// Unlimited or full lives are tested first and share a title; of the rest, a player with a life to
// spend gets the second key and one with none the third.
const char* TitleKey(const LifeSystem& lives) {
    if (lives.IsInfiniteActive() || !lives.CanAdd()) return "WorldMapLifePopupTitle1";
    return lives.CanReduce() ? "WorldMapLifePopupTitle2" : "WorldMapLifePopupText3";
}

}  // namespace

/// The lives popup: how many there are, when the next comes, and a refill for gems.
class LifeScreenUI : public ui::UI {
    COMPONENT(LifeScreenUI, UI, lifeUiHeaderTxt, heart, lifeCountText, lifePlusIcon, countdown,
              lifeTimerPrefixText, lifeTimerText, lifeFullText, refillLivesText, refillPrice,
              btnRefill, gemTrailVfx, heartIcon, brokenHeartIcon, infiniteHeartIcon, closesAfter)

    void OnEnable() override {
        // Ticks run `UpdateTime` alone; with `Refresh` as the tick, the ad button signal would be
        // fired again on every tick.
        WatchLives(*this, {this, &LifeScreenUI::Refresh}, {this, &LifeScreenUI::UpdateTime});
    }

    void OnClick(Ref<ui::UIWidget> widget) override {
        // Fired for every click in the popup, not just for the refill.
        Fire<level::UpdateBoosterUiSignal>();
        if (widget->Is(btnRefill)) return BuyLife();
    }

    void Refresh() {
        const LifeSystem& lives = LifeSystem::Me();
        const bool isInfinite = lives.IsInfiniteActive();
        // Unlimited time hides a shortage: even with lives missing, the refill is disabled until
        // that time ends.
        const bool areMissing = !isInfinite && lives.CanAdd();
        lifeUiHeaderTxt->SetKey(TitleKey(lives));
        heart->SetSprite(isInfinite ? infiniteHeartIcon
                                    : (lives.CanReduce() ? heartIcon : brokenHeartIcon));
        lifeCountText->SetActive(!isInfinite);
        lifeCountText->SetText(ToString(lives.Balance()));
        lifePlusIcon->SetActive(!lives.CanPlay());
        // This and the next line are exact opposites, so either the countdown or the full text
        // shows, never both or neither.
        countdown->SetActive(isInfinite || areMissing);
        lifeFullText->SetActive(!isInfinite && !areMissing);
        lifeTimerPrefixText->SetKey(isInfinite ? "InfiniteLivesActivePopupText"
                                               : "WorldMapLifePopupText2");
        refillLivesText->SetText(core::Localize("WorldMapLifePopupRefillBtn", lives.Max()));
        refillPrice->SetText(ToString(LivesRefillCost()));
        btnRefill->SetInteractable(areMissing);
        // Repeats on each refresh with lives missing, including the first one on opening and one
        // after a language change.
        if (areMissing) Fire<monetization::CheckAndShowWatchAdsButton>();
    }

    // Shows the end of unlimited lives if they run, else the wait for the next life. It writes the
    // text even while `countdown` is hidden, so the time is already set when that appears.
    void UpdateTime() {
        const LifeSystem& lives = LifeSystem::Me();
        const TimeSpan left =
            lives.IsInfiniteActive() ? lives.InfiniteTimeLeft() : lives.TimeToNext();
        lifeTimerText->SetText(GetRemainingTimeIn2digit(left.TotalSeconds()));
    }

    void BuyLife() {
        ReportRefillAttempt();
        ReportOption("RestoreLife");
        // True lets a shortage of gems lead to the store. On failure the popup stays open and
        // interactive, and none of the steps below run.
        if (!BuyLivesRefill(true)) return Log::Info("Life System", "Fail To Buy Lifes");
        Fire<monetization::HideLifeAdsButton>();
        Fire<monetization::IapOpenScreenName>();
        // The popup stays on screen for `closesAfter` seconds more; without this, another click in
        // that time would report a second attempt.
        SetState(ui::WidgetState::NOT_INTERACTIVE);
        ui::PlaySound(ui::SFXSoundID::FlyUp);
        gemTrailVfx->Play();
        AfterRealSeconds(closesAfter, [this] { flow::Close(*this); });
    }

    Ref<Text> lifeUiHeaderTxt;
    Ref<Image> heart;
    Ref<Text> lifeCountText;
    Ref<GameObject> lifePlusIcon;
    Ref<GameObject> countdown;
    Ref<Text> lifeTimerPrefixText;
    Ref<Text> lifeTimerText;
    Ref<GameObject> lifeFullText;
    Ref<Text> refillLivesText;
    Ref<Text> refillPrice;
    Ref<Button> btnRefill;
    Ref<ParticleSystem> gemTrailVfx;
    Ref<Sprite> heartIcon;
    Ref<Sprite> brokenHeartIcon;
    Ref<Sprite> infiniteHeartIcon;
    float closesAfter = 1;
};

REGISTER(LifeScreenUI);

}  // namespace corvane::economy
