/*
 * Pays a won level's coins once more for a watched video and shows the raised sum on the win
 * screen. The base class's refresh shows the button while the placement's rules allow it. A tap
 * starts the ad with two callbacks, PayAgain for the money and OnAdOver for the look; the number
 * on the screen changes last, in CountUp.
 */
#include "engine/animation/ParticleSystem.h"
#include "game/core/localization/Localize.h"
#include "game/core/monetization/AdSignals.h"
#include "game/monetization/placements/AdsUIController.h"
#include "game/monetization/placements/Placements.h"
#include "game/persistence/economy/CurrencySignals.h"
#include "game/persistence/economy/WorldCurrencyIcons.h"
#include "game/persistence/level/LevelProgressManager.h"
#include "game/persistence/level/LevelScreens.h"

namespace corvane::monetization {
namespace {

void PayAgain(int coins) {
    Fire(economy::CollectCurrencySignalData{
        .currency = economy::Coins(coins, level::LevelProgressManager::GetCurrentWorld()),
        .source = "ad_watch_rd",
        .adPlacement = LevelWinAdsDataHandler::Info().adPlacement,
        .canSendDefaultValues = true});
    for (const char* event : {"ad_rewarded", "ad_watch "}) {
        Fire(AdsAnalyticsSignal{event, coins, {"rewarded_video", "reward_doubler", "coins"}});
    }
}

/// The win screen's offer to double the level's coins.
class LevelWinAdsUIController : public AdsUIController {
    COMPONENT(LevelWinAdsUIController, AdsUIController, coinImage, adWatchSuccessVFX,
              watchAdSuccessAnimationDelay)

    void Start() override {
        screen = GetComponentInParent<level::IWinScreen>();
        coinImage->SetSprite(economy::WorldCurrencyIcons::Of().sprite);
        watchAdButton->SetText(
            core::Localize("AdsDoubleCoins", LevelWinAdsDataHandler::Info().coinMultiplier));
    }

    void UpdateUI() override {
        // Without a win screen the button stays hidden, which is why the tap and CountUp use
        // screen untested. Eligibility is settled here, so only a lost connection can grey the
        // button.
        watchAdButton->SetActive(screen && !isDoubled &&
                                 ads.IsEligibleToWatchAds(screen->CoinsEarned()));
        ShowAvailable(true);
    }

    void OnClickWatchAd() override {
        // The coins are copied at the tap, so the payment doesn't need the screen to be there when
        // the ad ends.
        ads.Watch([coins = screen->CoinsEarned()] { PayAgain(coins); },
                  {this, &LevelWinAdsUIController::OnAdOver});
    }

    void OnAdOver(bool wasRewarded) {
        isDoubled = wasRewarded;
        UpdateUI();
        if (!wasRewarded) return;
        After(watchAdSuccessAnimationDelay, {this, &LevelWinAdsUIController::CountUp});
    }

    void CountUp() {
        adWatchSuccessVFX->Play();
        // With 50 coins earned and a multiplier of 2 this shows 100, the win's 50 and the 50 from
        // PayAgain.
        screen->ShowCoins(
            TruncateToInt(screen->CoinsEarned() * LevelWinAdsDataHandler::Info().coinMultiplier));
    }

    Ref<Image> coinImage;
    Ref<ParticleSystem> adWatchSuccessVFX;
    float watchAdSuccessAnimationDelay = 0.3f;
    Ref<level::IWinScreen> screen;
    LevelWinAdsDataHandler ads;
    bool isDoubled = false;
};

REGISTER(LevelWinAdsUIController);

}  // namespace
}  // namespace corvane::monetization
