/*
 * Plays rewarded videos, interstitials and the offerwall against a fake sheet whose buttons stand
 * for what the player does. A request goes from a placement's handler through the ads manager to
 * the sheet, and its answers are gathered in heard. Quotas and cooldowns are judged by the server
 * time, which a test moves by hand, while RunFor lets loading and late answers happen. Settings
 * that are read during initialization have to be changed before Start.
 */
#include "Sheets.h"
#include "game/core/signals/PopupSignals.h"
#include "game/core/time/ServerTime.h"
#include "game/core/ui/SoundSignals.h"
#include "game/monetization/ads/AdsController.h"
#include "game/monetization/ads/AdsManager.h"
#include "game/monetization/iap/IAPHandler.h"
#include "game/monetization/placements/Placements.h"
#include "game/persistence/level/LevelProgressManager.h"
#include "game/persistence/records/PlayerProfile.h"
#include "game/ui/sound/SoundChannelManager.h"
#include "platform/http/Network.h"

namespace corvane::monetization {
namespace {

using namespace test;
using testing::ElementsAre;

class Ads : public testing::Test, public Tracked {
protected:
    Ads() {
        // Twenty minutes before midnight UTC leaves room to outlast a cooldown and still be on the
        // same day.
        SetTime("2027-03-05T23:40:00Z");
        level::LevelProgressManager::UpdateProgressData(1, 1);
        level::LevelProgressManager::SetLevel(12);
        // The fixture derives from Tracked, so it can be the owner of subscriptions whose handlers
        // capture it.
        SignalManager::Subscribe<ui::ToggleBGMusicSignal>(
            this, [this](const ui::ToggleBGMusicSignal& music) { isMuted = music.mute; });
    }

    static void SetTime(const char* utc) { ServerTime::SetServerTime(*DateTime::TryParse(utc)); }

    // Not part of the constructor, because some tests first need a request without adverts or a
    // changed setting. The two seconds let the adverts load.
    static void Start() {
        AdsManager::Me().Init();
        RunFor(2);
    }

    // A rewarded video is heard as "grant" and then "won"; any other ending gives a single "none".
    template <class Handler>
    void Request(const Handler& placement) {
        placement.Watch(
            [this] { heard.push_back("grant"); },
            [this](bool wasRewarded) { heard.push_back(wasRewarded ? "won" : "none"); });
    }

    Sheets sheets;
    std::vector<std::string> heard;
    bool isMuted = false;
};

TEST_F(Ads, EveryRequestEndsOnceWithTheMusicAndFocusBack) {
    Request(LifeAdsDataHandler());  // none is loaded yet
    EXPECT_FALSE(isMuted);
    Start();
    // Skipping and failing each add "none", and finishing adds "grant" and "won". With the request
    // before Start and the offline one below, that makes the six entries expected.
    for (const char* button : {"btnSkipAd", "btnFailAd", "btnFinishAd"}) {
        Request(LifeAdsDataHandler());
        EXPECT_TRUE(isMuted && !Frame::HasFocus()) << button;
        sheets.Tap(button);
        EXPECT_TRUE(!isMuted && Frame::HasFocus()) << button;
    }
    platform::Network::SetOnline(false);
    Request(LifeAdsDataHandler());
    // The offline answer comes on a later frame, so heard would still lack it without this.
    RunFor(0.1);
    EXPECT_THAT(heard, ElementsAre("none", "none", "none", "grant", "won", "none"));
    // Only the finished video counts as a watch.
    EXPECT_EQ(adsCacheRecord->lifeAdsCacheData.adWatchCount, 1);
}

// Every placement, offline: the notice, no video and no reward, and the answer on a later frame;
// back online, the video pays once.
TEST_F(Ads, EveryPlacementAnswersOfflineWithTheNoticeAndPaysOnceOnline) {
    Start();
    int notices = 0;
    SignalManager::Subscribe<core::OpenNoInternetPopup>(
        this, [&notices](const core::PopupRequest&) { ++notices; });
    const std::vector<VideoPlacement> placements = VideoPlacements();
    // With an empty list the loop would check nothing and the test would still pass.
    ASSERT_FALSE(placements.empty());
    for (const VideoPlacement& placement : placements) {
        SCOPED_TRACE(placement.name);
        heard.clear();
        notices = 0;
        const auto watch = [&] {
            placement.watch(
                [this] { heard.push_back("grant"); },
                [this](bool wasRewarded) { heard.push_back(wasRewarded ? "won" : "none"); });
        };
        platform::Network::SetOnline(false);
        watch();
        EXPECT_TRUE(heard.empty());
        RunFor(0.1);
        EXPECT_THAT(heard, ElementsAre("none"));
        EXPECT_EQ(notices, 1);
        EXPECT_FALSE(sheets.open);

        platform::Network::SetOnline(true);
        // After the connection is back, the adverts need time to load again.
        RunFor(2);
        watch();
        ASSERT_TRUE(sheets.open);
        sheets.Tap("btnFinishAd");
        EXPECT_THAT(heard, ElementsAre("none", "grant", "won"));
        // Still the one from the offline try: a video that plays raises no notice.
        EXPECT_EQ(notices, 1);
    }
}

TEST_F(Ads, AnInterstitialLeavesMusicOffThatWasOff) {
    ui::SoundChannelManager::SetMusicON(false);
    Start();
    InterstitialAdsController::Me().ShowAd({});
    sheets.Tap("btnSkipAd");
    // isMuted starts as false, so true here means that the last music signal heard was a mute. An
    // advert that simply turned the music on at its end would leave false.
    EXPECT_TRUE(isMuted);
}

TEST_F(Ads, TheSecondNetworkShowsWhenItOutbidsTheMediation) {
    std::vector<std::string> shownBy;
    // Both networks report to one list, which thus shows the order across them. An impression is
    // noted even when the video is skipped.
    for (auto* network : {&AdsManager::Me().mediation, &AdsManager::Me().secondNetwork}) {
        network->impression.Add(this,
                                [&](const platform::AdInfo& ad) { shownBy.push_back(ad.network); });
    }
    Start();
    for (int i = 0; i < 3; ++i) {
        Request(LifeAdsDataHandler());
        sheets.Tap("btnSkipAd");
    }
    EXPECT_THAT(shownBy, ElementsAre("IronSource", "IronSource", "CrackleSDK"));
}

TEST_F(Ads, LittleMemoryLeavesOnlyTheSecondNetwork) {
    // A threshold no device is expected to exceed, set before Start because it decides whether the
    // mediation is initialized at all.
    DataController<MemoryThresholdConfig>::Data()->minimumRemainingMemoryThreshold = 1e6;
    Start();
    EXPECT_FALSE(AdsManager::Me().mediation.IsInitialized());
    EXPECT_FALSE(OfferwallAdsController::IsSwitchedOn());
    EXPECT_TRUE(AdsDataHandler::IsVideoReady());
}

TEST_F(Ads, TheOfferwallIsToldOfAChild) {
    // The age must be known before Start, as the offerwall is given its privacy settings there.
    persistence::profileRecord->playerAge = 9;
    Start();
    EXPECT_TRUE(AdsManager::Me().offerwall.GetPrivacy().isBelowConsentAge);
}

TEST_F(Ads, TheStoresQuotaReturnsOnAnyLaterDay) {
    DataController<AdsFirebaseData>::Data()->adsData.adsFrequency = 2;
    Start();
    const StoreAdsDataHandler gems;
    const StoreAdsDataHandler coins(economy::RewardType::GrindCurrency);
    Request(gems);
    sheets.Tap("btnFinishAd");
    // One watch of two is left, so it is the cooldown that refuses here. It is shared: the gem
    // video holds back the coin one.
    EXPECT_FALSE(coins.CanShowNextAds());

    SetTime("2027-03-05T23:46:00Z");
    ASSERT_TRUE(coins.CanShowNextAds());
    Request(coins);
    sheets.Tap("btnFinishAd");
    // Thirteen minutes after the second watch, longer than the six that ended the first cooldown,
    // so now the used quota is what refuses.
    SetTime("2027-03-05T23:59:00Z");
    EXPECT_FALSE(gems.CanShowNextAds());

    // The same day of the month as the watches, one month later. Comparing day numbers alone would
    // take it for the same day and keep the quota used up.
    SetTime("2027-04-05T10:00:00Z");
    EXPECT_TRUE(gems.CanShowNextAds());
}

TEST_F(Ads, EveryStoreCardFollowsTheGemOffersSwitch) {
    Start();
    const StoreAdsDataHandler coins(economy::RewardType::GrindCurrency);
    ASSERT_TRUE(coins.CanShowNextAds());
    for (AdsCategoryData& offer :
         DataController<AdsFirebaseData>::Data()->adsData.AdsCategoryDatas) {
        // Turns off the gem offer and turns on all others, so the coin card disappears although
        // its own switch is on.
        offer.Ismainstoreenabled = offer.rewardId != StoreAdsDataHandler().offer->rewardId;
    }
    EXPECT_FALSE(coins.CanShowNextAds());
}

TEST_F(Ads, TheMiniStoresIconWaitsOnlyForTheCooldown) {
    auto& rules = DataController<AdsFirebaseData>::Data()->adsData;
    rules.adsFrequency = 2;
    rules.cooldownTimeBetweenAds = 60;
    Start();
    const StoreAdsDataHandler coins(economy::RewardType::GrindCurrency);
    ASSERT_TRUE(coins.offer && coins.offer->Isministoreiconenabled);
    Request(coins);
    sheets.Tap("btnFinishAd");
    // One watch is still left in the quota, so the icon is hidden by the cooldown alone.
    EXPECT_FALSE(coins.CanShowIcon());
    rules.adsFrequency = 1;  // lowered after the watch: the quota is used, the cooldown ends
    SetTime("2027-03-05T23:42:00Z");
    EXPECT_FALSE(coins.CanShowNextAds());
    EXPECT_TRUE(coins.CanShowIcon());
}

// One completed level is too few and two are enough. The limit itself is already too much: limit -
// 1 passes and limit does not. Watching uses up the wins, so even earnings of 1 are refused
// afterwards.
TEST_F(Ads, TheDoublerWaitsForWinsAndSmallEarnings) {
    Start();
    const LevelWinAdsDataHandler doubler;
    const int limit = doubler.Info().coinLimit;
    doubler.OnLevelComplete();
    EXPECT_FALSE(doubler.IsEligibleToWatchAds(1));
    doubler.OnLevelComplete();
    EXPECT_TRUE(doubler.IsEligibleToWatchAds(limit - 1));
    EXPECT_FALSE(doubler.IsEligibleToWatchAds(limit));
    Request(doubler);
    sheets.Tap("btnFinishAd");
    EXPECT_FALSE(doubler.IsEligibleToWatchAds(1));
}

TEST_F(Ads, InterstitialsComeEverySoManyLevelsAndSparePayers) {
    Start();
    auto& info = DataController<InterstitialAdsData>::Data()->interstitialAdsData;
    // Plays six levels and writes one character for each, A where an advert came. Reporting the
    // watch as complete is what starts the count towards the next one.
    const auto play = [&](unsigned frequency) {
        info.adFrequencyInLevels = frequency;
        std::string pattern;
        for (int level = 0; level < 6; ++level) {
            InterstitialAdsDataHandler::OnLevelEnd();
            const bool isShown = InterstitialAdsDataHandler::IsAdsAvailable();
            if (isShown) InterstitialAdsDataHandler::OnAdWatchComplete();
            pattern += isShown ? 'A' : '.';
        }
        return pattern;
    };
    EXPECT_EQ(play(3), "..A..A");
    // A frequency of zero means no interstitials, not one after every level.
    EXPECT_EQ(play(0), "......");
    // One recorded purchase makes the player a payer. The frequency of 1 would otherwise allow an
    // advert after every level.
    purchasedDataRecord->purchaseCount["gems_25"] = 1;
    EXPECT_EQ(play(1), "......");
}

}  // namespace
}  // namespace corvane::monetization
