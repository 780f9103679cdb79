#pragma once

// The battle pass's remote values: whether it is on and from where, the events that may run with
// their ladders and rewards, and the pictures and screens of each event.

#include "engine/support/OrderedMap.h"
#include "game/core/Core.h"
#include "game/core/localization/Localize.h"
#include "game/persistence/records/UnlockCondition.h"
#include "game/persistence/remote/FirebaseAsset.h"

namespace corvane::battlepass {

inline constexpr char kTag[] = "[BattlePass] ";
inline constexpr char kPerkFeature[] = "BattlePass";

/// How an event of the progress record stands. Started and Running are live; Failed (short of
/// the last milestone) and Completed have ended.
ENUM(EventStatus, None = 0, Started = 1, Running = 2, Failed = 3, Completed = 4);

/// The kinds of thing that each event brings of its own.
ENUM(BPAssetType, None = 0, MainScreen = 1, InfoScreen = 2, GoldenTicketBenefitsScreen = 3,
     IAPBundle = 4, SkipMilestonePopup = 5, GreetingsScreen = 6, ProfileFrameSprite = 7,
     BattlePassCurrencySprite = 8, BattlePassCurrencyPrefab = 9, BPUnclaimedRewardsScreen = 10,
     NarrationDataTextAsset = 11, IntroScreen = 12, FemaleOutfit = 13, MaleOutfit = 14,
     MaleTriggerPopupBg = 15, FemaleTriggerPopupBg = 16, GoldenTicketGratification = 17);

struct SKUIDData {
    std::string androidSkuId;
    std::string iOSSkuId;
    FIELDS(androidSkuId, iOSSkuId)
};

using core::LocalizedString;

struct BattlePassMilestoneData {
    int eventCurrencyRequired = 0;  ///< points from the milestone before to this one
    int milestoneIndex = 0;
    FIELDS(eventCurrencyRequired, milestoneIndex)
};

/// One reward of a track. A chest's id is "Chest&" and the reward or group that it holds.
struct BattlePassRewards {
    std::string rewardId;
    int milestoneIndex = 0;
    FIELDS(rewardId, milestoneIndex)
};

struct BattlePassFreeTierData {
    std::vector<BattlePassRewards> battlePassFreeTierRewards;
    FIELDS(battlePassFreeTierRewards)
};

struct BattlePassPaidTierData {
    std::vector<BattlePassRewards> battlePassPaidTierRewards;
    std::uint32_t livesRewardCount = 0;
    float subscriberMultiplier = 1;
    float upgradeTimeReductionPercent = 0;
    FIELDS(battlePassPaidTierRewards, livesRewardCount, subscriberMultiplier,
           upgradeTimeReductionPercent)
};

struct EventListData {
    int eventId = 0;  ///< above 0 to be scheduled
    std::string eventTitle;
    bool killSwitch = false;
    float duration = 0;  ///< hours
    LocalizedString eventName;
    std::string addressableGroupLabel;
    int gemsCountToSkipMilestone = 0;
    int totalCustomerWithBPPoints = 0;
    BattlePassPaidTierData battlePassPaidTierData;
    BattlePassFreeTierData battlePassFreeTierData;
    std::vector<BattlePassMilestoneData> milestoneData;
    FIELDS(eventId, eventTitle, killSwitch, duration, eventName, addressableGroupLabel,
           gemsCountToSkipMilestone, totalCustomerWithBPPoints, battlePassPaidTierData,
           battlePassFreeTierData, milestoneData)

    /// The points that reaching milestone `index` costs; the index is held to the ladder.
    int RequiredFor(int index) const;
};

/// The feature's switches.
class CoreBattlePassConfigData : public persistence::FirebaseAsset {
    ASSET(CoreBattlePassConfigData, FirebaseAsset, killSwitch, unlockCondition, iconEnableCondition,
          coolDown, goldenTicketSKUIDData, playerInfoKeyOnAzure)

public:
    static Ref<CoreBattlePassConfigData> Me();
    void Check(ContentReport& report) override;
    /// The store's id of the golden ticket.
    std::string GetSkuId() const { return goldenTicketSKUIDData.androidSkuId; }

    bool killSwitch = false;  ///< true: off
    persistence::UnlockCondition unlockCondition;
    persistence::UnlockCondition iconEnableCondition;
    int coolDown = 0;  ///< hours between one event's end and the next one's start
    SKUIDData goldenTicketSKUIDData;
    std::string playerInfoKeyOnAzure;
};

/// Every event that may run.
class BasicBattlePassConfigData : public persistence::FirebaseAsset {
    ASSET(BasicBattlePassConfigData, FirebaseAsset, eventListData, eventId)

public:
    static Ref<BasicBattlePassConfigData> Me();
    void Check(ContentReport& report) override;

    /// The first event of this id; logs and answers null for none.
    const EventListData* GetBPData(int id) const;
    /// The same without the log.
    const EventListData* Find(int id) const;

    /// A sheet of comma-separated rows, the first naming the columns, as a JSON list of objects
    /// whose values are text. Throws on a short row or a column named twice.
    static std::string ConvertCsvFileToJsonObject(const std::string& path);

    std::vector<EventListData> eventListData;
    std::string eventId;
};

struct BPAssetKeyData {
    BPAssetType prefabType = BPAssetType::None;
    std::string key;  ///< a template's or a picture's name
    FIELDS(prefabType, key)
};

struct BPAssetKeyMap {
    int battlePassId = 0;
    std::vector<BPAssetKeyData> bpAssetKeyData;
    FIELDS(battlePassId, bpAssetKeyData)
};

/// What each event shows: its screens, pictures and outfits, by kind.
class BPAssetKeysData : public persistence::FirebaseAsset {
    ASSET(BPAssetKeysData, FirebaseAsset, bpAssetKeyMap)

public:
    static Ref<BPAssetKeysData> Me();
    void Check(ContentReport& report) override;
    /// Logs and answers empty when the event or the kind is missing.
    std::string GetKey(int id, BPAssetType type) const;

    std::vector<BPAssetKeyMap> bpAssetKeyMap;
};

struct BattlePassIconData {
    int battlePassId = 0;  ///< -1: the icon of a returning player
    std::string iconReference;
    FIELDS(battlePassId, iconReference)
};

/// The HUD icon's picture of each event.
class BattlePassIconResolver : public Asset {
    ASSET(BattlePassIconResolver, Asset, iconData)

public:
    void Check(ContentReport& report) override;
    std::string GetIconReference(int id) const;

    std::vector<BattlePassIconData> iconData;
};

/// How the pass's screens move.
class BPAnimationData : public Asset {
    ASSET(BPAnimationData, Asset, milestoneParticle, scrollTime, randomDst, trailDuration,
          progressBarDuration)

public:
    /// What flies from the bar's milestone number to the lock it opens.
    Template<> milestoneParticle;
    float scrollTime = 1;
    int randomDst = -1;
    int trailDuration = 1;
    float progressBarDuration = 3;
};

}  // namespace corvane::battlepass
