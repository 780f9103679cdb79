/*
 * Describes the ad settings as data: mostly a plain struct that holds the values, wrapped in an
 * asset of its own. Structs nest where a setting has lists, as with providers and their placements
 * or the store and its videos. The switches differ in their defaults as well as in their sense:
 * left alone, they leave the offerwall, the store videos and the life offer on, and the level-win,
 * upgrade and interstitial ads off.
 */
#pragma once

#include "game/persistence/remote/DataController.h"
#include "game/persistence/remote/FirebaseAsset.h"
#include "platform/ads/AdNetwork.h"

// The remote settings of the ad service and its placements. A kill switch means what its comment
// says: they differ.
namespace corvane::monetization {

using persistence::DataController;
using persistence::FirebaseAsset;
using platform::AdType;

/// The memory, in gigabytes, that a device needs for ads.
class MemoryThresholdConfig : public FirebaseAsset {
    // The one asset here that holds its values directly, without a struct between.
    ASSET(MemoryThresholdConfig, FirebaseAsset, killSwitch, minimumTotalMemoryThreshold,
          minimumRemainingMemoryThreshold)

public:
    // The default keeps the memory test in force.
    bool killSwitch = false;  ///< true skips the test
    float minimumTotalMemoryThreshold = 0;
    float minimumRemainingMemoryThreshold = 0;
};

struct OfferwallAdsInfo {
    // False, the default, means on, the reverse of `LevelWinAdsInfo`; a switch copied from one to
    // the other would flip its meaning.
    bool killSwitch = false;  ///< true is off
    std::string placementString;
    FIELDS(killSwitch, placementString)
};

class OfferwallAdsData : public FirebaseAsset {
    ASSET(OfferwallAdsData, FirebaseAsset, offerwallAdsData)

public:
    OfferwallAdsInfo offerwallAdsData;
};

ENUM(AdsProvider, IronSource, TapJoy);

struct AdsPlacementData {
    AdType Type = AdType::Offerwall;
    std::string PlacementId;
    FIELDS(Type, PlacementId)
};

// One provider with its own placements, so a placement is found by provider first and then by
// `Type`.
struct AdsProviderDataInfo {
    AdsProvider Provider = AdsProvider::TapJoy;
    std::vector<AdsPlacementData> Placements;
    FIELDS(Provider, Placements)
};

struct AdsProviderData {
    std::vector<AdsProviderDataInfo> Providers;
    FIELDS(Providers)
};

class AdsProviderDataConfig : public FirebaseAsset {
    ASSET(AdsProviderDataConfig, FirebaseAsset, ProvidersData)

public:
    AdsProviderData ProvidersData;
};

// In these three enums the real choices count from 0 and -1 stands for no choice, so a value must
// be tested against `NONE` before it serves as an index.
ENUM(AdsCategory, NONE = -1, IAP_STORE_ADS = 0);
ENUM(InAppAdsType, NONE = -1, SMALL = 0, BIG = 1);
ENUM(InAppAdsPosition, NONE = -1, RIGHT_END = 0, LEFT_END = 1);

/// One of the store's videos.
struct AdsCategoryData {
    // The defaults here are real choices, not `NONE`: an entry left as constructed is a small
    // store ad at the right end.
    AdsCategory category = AdsCategory::IAP_STORE_ADS;
    // Must be a reward that the catalogue knows; `AdsFirebaseData::Check` reports one that is not.
    std::string rewardId;
    // Separate from the flag below, and both start false, so a new entry is enabled for neither
    // store until one is set.
    bool Isministoreiconenabled = false;
    bool Ismainstoreenabled = false;
    InAppAdsType inAppAdsType = InAppAdsType::SMALL;
    InAppAdsPosition inAppAdsPosition = InAppAdsPosition::RIGHT_END;
    std::string adPlacement;
    FIELDS(category, rewardId, Isministoreiconenabled, Ismainstoreenabled, inAppAdsType,
           inAppAdsPosition, adPlacement)
};

struct AdsData {
    // On by default, yet the list of videos below starts empty, so the switch alone offers
    // nothing.
    bool killSwitch = true;  ///< true is on
    int adsFrequency = 0;    ///< per day
    int cooldownTimeBetweenAds = 0;
    std::uint32_t unlockLevel = 0;
    std::vector<AdsCategoryData> AdsCategoryDatas;
    FIELDS(killSwitch, adsFrequency, cooldownTimeBetweenAds, unlockLevel, AdsCategoryDatas)
};

class AdsFirebaseData : public FirebaseAsset {
    ASSET(AdsFirebaseData, FirebaseAsset, adsData)

public:
    AdsData adsData;

private:
    // Extends the base check, which runs first, with a test of each video's reward.
    void Check(ContentReport& report) override;
};

struct LevelWinAdsInfo {
    bool killSwitch = false;  ///< true is on
    // Unsigned, so compare the day's count with it and do not subtract: 3 - 4 would wrap to
    // 4294967295.
    std::uint32_t dailyLimit = 0;
    float coinMultiplier = 2;
    std::uint32_t coinLimit = 0;
    // Counted in levels, unlike the upgrade ads' cooldown, which is in seconds.
    std::uint32_t cooldownLevelCount = 0;
    std::uint32_t unlockLevel = 0;
    std::string adPlacement;
    FIELDS(killSwitch, dailyLimit, coinMultiplier, coinLimit, cooldownLevelCount, unlockLevel,
           adPlacement)
};

class LevelWinAdsData : public FirebaseAsset {
    ASSET(LevelWinAdsData, FirebaseAsset, levelWinAdsData)

public:
    LevelWinAdsInfo levelWinAdsData;
};

struct UpgradeTimeData {
    std::uint32_t worldId = 0;
    // Minutes, while `cooldownTime` in the struct that holds these entries is in seconds; convert
    // before using the two together.
    std::uint32_t minutesToReduce = 0;
    FIELDS(worldId, minutesToReduce)
};

struct UpgradeMartAdsInfo {
    bool killSwitch = false;  ///< true is on
    std::uint32_t dailyLimit = 0;
    std::uint32_t cooldownTime = 0;  ///< seconds
    // Matched by `worldId`, not by position. The list starts empty, so a lookup must cope with a
    // world that has no entry.
    std::vector<UpgradeTimeData> upgradeTimeData;
    std::string adPlacement;
    FIELDS(killSwitch, dailyLimit, cooldownTime, upgradeTimeData, adPlacement)
};

class UpgradeMartAdsData : public FirebaseAsset {
    ASSET(UpgradeMartAdsData, FirebaseAsset, upgradeMartAdsData)

public:
    UpgradeMartAdsInfo upgradeMartAdsData;
};

struct LifeAdsInfo {
    bool killSwitch = false;  ///< true is off
    std::uint32_t dailyCap = 0;
    std::uint32_t unlockLevel = 0;
    std::string adPlacement;
    std::uint32_t numberOfLivesToReward = 0;
    // The limit itself is included: at 20, a player with 20 gems gets the offer and one with 21
    // does not. The default of 0 leaves only players with no gems.
    std::uint32_t gemThreshold = 0;  ///< offered to players with at most so many gems
    FIELDS(killSwitch, dailyCap, unlockLevel, adPlacement, numberOfLivesToReward, gemThreshold)
};

class LifeAdsData : public FirebaseAsset {
    ASSET(LifeAdsData, FirebaseAsset, lifeAdsInfo)

public:
    LifeAdsInfo lifeAdsInfo;
};

struct InterstitialAdsInfo {
    bool killSwitch = false;  ///< true is on
    std::uint32_t unlockLevel = 0;
    bool showAdsForPayer = false;
    // As 0 is the default, turning the switch on is not enough to show an ad. Test for 0 before
    // dividing a level count by this.
    std::uint32_t adFrequencyInLevels = 0;  ///< 0 is never
    FIELDS(killSwitch, unlockLevel, showAdsForPayer, adFrequencyInLevels)
};

class InterstitialAdsData : public FirebaseAsset {
    ASSET(InterstitialAdsData, FirebaseAsset, interstitialAdsData)

public:
    InterstitialAdsInfo interstitialAdsData;
};

}  // namespace corvane::monetization
