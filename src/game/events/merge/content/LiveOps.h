#pragma once

// The merge event's remote switches: the core record (which events run, when they are fetched,
// unlocked and shown, the cooldown and the revive offers), the energy record and the extension
// deal.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "game/core/time/ServerTime.h"
#include "game/economy/public/EnergySystem.h"
#include "game/persistence/remote/FirebaseAsset.h"

namespace corvane::merge {

ENUM(Condition, Reach = 0, Complete = 1);

/// A point of the player's road: world, restaurant, level, and whether it is reached or done.
struct TriggerOptions {
    Condition condition = Condition::Reach;
    int world = 0;
    int restaurant = 0;
    int level = 0;

    /// "world.restaurant.level.condition".
    std::string ToString() const;
    /// Compares as a version, part by part; a missing other is below every position.
    int CompareTo(const std::optional<TriggerOptions>& other) const;
    static bool TryParse(std::string_view text, TriggerOptions& result);
    FIELDS(condition, world, restaurant, level)
};

struct EventTrigger {
    bool isSingleTriggerValue = false;
    long long triggerValue = 0;
    std::optional<TriggerOptions> triggerOption;
    FIELDS(isSingleTriggerValue, triggerValue, triggerOption)
};

struct EventsData {
    std::uint8_t id = 0;
    std::string name;
    bool isActive = false;
    FIELDS(id, name, isActive)
};

struct EventAssetVersion {
    std::uint8_t eventId = 0;
    std::string version;
    FIELDS(eventId, version)
};

ENUM(CostType, Coins = 0, Gems = 1);

struct PrimaryOfferInfo {
    CostType costType = CostType::Gems;
    int costValue = 10;
    FIELDS(costType, costValue)
};

struct SecondaryOfferInfo {
    CostType costType = CostType::Gems;
    int costValueToStrikeOut = 20;
    int costValueToShow = 10;
    std::uint32_t energyToGive = 25;
    int loseCountToShowOffer = 3;
    FIELDS(costType, costValueToStrikeOut, costValueToShow, energyToGive, loseCountToShowOffer)
};

struct ReviveBoosterInfo {
    bool reviveKillSwitch = true;
    int customersToBeAdded = 1;
    PrimaryOfferInfo primaryOfferInfo;
    SecondaryOfferInfo secondaryOfferInfo;
    FIELDS(reviveKillSwitch, customersToBeAdded, primaryOfferInfo, secondaryOfferInfo)
};

ENUM(EventSequence, NewEventFirst = 0, OldEventFirst = 1);

struct MergeEventLiveOpsInfo {
    bool isActive = false;
    core::TimeOptions serverTimeOption = core::TimeOptions::ServerTime;
    long long eventCoolDown = 1440;
    EventSequence eventPriority = EventSequence::NewEventFirst;
    std::string dataVersion = "v1";
    std::string assetBundleVersion;
    std::string jsonDataFolderFormat;
    std::string genericAssetBundleFolderFormat;
    std::string eventAssetBundleFolderFormat;
    std::optional<EventTrigger> downloadTrigger;
    std::optional<EventTrigger> unlockTrigger;
    std::optional<EventTrigger> iconShowTrigger;
    std::vector<EventsData> eventStatus;
    std::vector<std::uint8_t> disableEventsForNewTrigger;
    std::vector<EventAssetVersion> eventAssetBundleVersionOverride;
    ReviveBoosterInfo reviveBoosterInfo;

    const EventsData* GetEventDataByID(int id) const;
    bool GetEventStatusByID(int id) const;
    std::vector<std::uint8_t> GetActiveEventStatusID() const;
    bool IsReviveBoosterActive() const { return !reviveBoosterInfo.reviveKillSwitch; }

    FIELDS(isActive, serverTimeOption, eventCoolDown, eventPriority, dataVersion,
           assetBundleVersion, jsonDataFolderFormat, genericAssetBundleFolderFormat,
           eventAssetBundleFolderFormat, downloadTrigger, unlockTrigger, iconShowTrigger,
           eventStatus, disableEventsForNewTrigger, eventAssetBundleVersionOverride,
           reviveBoosterInfo)
};

struct ExtensionDealLiveOpsInfo {
    bool isActive = false;
    long long extensionTimeInMinutes = 2880;
    std::string skuId;
    std::string nonOfferedSkuId;
    int tokenMultiplier = 1;
    long long thresholdForTrigger = 1440;
    FIELDS(isActive, extensionTimeInMinutes, skuId, nonOfferedSkuId, tokenMultiplier,
           thresholdForTrigger)
};

class MergeCoreFirebaseConfig : public persistence::FirebaseAsset {
    ASSET(MergeCoreFirebaseConfig, FirebaseAsset, liveOpsInfo)

public:
    MergeEventLiveOpsInfo liveOpsInfo;
};

class MergeEnergySystemFirebaseConfig : public persistence::FirebaseAsset {
    ASSET(MergeEnergySystemFirebaseConfig, FirebaseAsset, liveOpsSettings)

public:
    economy::EnergySettings liveOpsSettings;
};

class MergeExtensionDealConfig : public persistence::FirebaseAsset {
    ASSET(MergeExtensionDealConfig, FirebaseAsset, liveOpsInfo)

public:
    ExtensionDealLiveOpsInfo liveOpsInfo;
    void Check(ContentReport& report) override;
};

/// The three records as they stand now; each falls back to its defaults when its asset is gone.
class MergeEventLiveOpsHandler {
public:
    static const MergeEventLiveOpsInfo& Core();
    static const economy::EnergySettings& Energy();
    static const ExtensionDealLiveOpsInfo& ExtensionDeal();
};

/// The clock that the core record names, for the event alone: the rest of the game keeps its own.
engine::DateTime EventNow();
std::int64_t EventNowSeconds();

}  // namespace corvane::merge
