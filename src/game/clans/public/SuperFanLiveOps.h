#pragma once

#include "game/core/level/LevelTypes.h"
#include "game/persistence/records/SuperfanData.h"
#include "game/persistence/remote/FirebaseAsset.h"

namespace corvane::clans {

ENUM(RangeFormatType, Index, Percentage, None);

/// Narrows where a superfan may come in one kind of level.
struct SuperFanKitchenConfig {
    std::string levelType;
    RangeFormatType rangeFormatType = RangeFormatType::None;
    int customerSpawnValue = 0;
    FIELDS(levelType, rangeFormatType, customerSpawnValue)
};

/// One character: how many customers its perk reaches, and where in a level it may come.
struct SuperFanConfigData {
    level::SuperfanType characterId = level::SuperfanType::None;
    std::string name;
    int affectedCustomersCount = 0;
    int minEntryIndex = 0;
    int maxEntryIndex = 0;
    FIELDS(characterId, name, affectedCustomersCount, minEntryIndex, maxEntryIndex)
};

/// The superfans: asking for them, sending them, the bots that stand in for quiet clans, and how
/// much they help in a level.
class SuperFanLiveOps : public persistence::FirebaseAsset {
    ASSET(SuperFanLiveOps, FirebaseAsset, isFeatureAvailable, canRequestIfNotEnoughEmptySlot,
          superfanMessageId, keyMappingId, requestConfig, maxSlot, periodicFetchCooldown,
          superfanBarFillTime, defaultSuperfanId, adapterId, scoreId, dailyHelpQuota,
          superfanKitchenConfigs, superfanGiftingConfigs, superfanBots, botHelpTimeSpanInMins,
          superFanConfigData, beatBoxerBenefitResumeTimeInSeconds)

public:
    /// These are null when there is no such entry.
    const SuperFanConfigData* ConfigOf(level::SuperfanType type) const;
    /// The row of a character by its name, whatever the case.
    const SuperFanConfigData* GetSuperFanConfigData(std::string_view characterName) const;
    const SuperFanKitchenConfig* KitchenConfig(std::string_view levelType,
                                               RangeFormatType format) const;

    /// The character that a sent superfan is: drawn by the weights of the active entries, with
    /// `roll` a number from 0 to the weights' total less one; `defaultSuperfanId` with none.
    int GiftedCharacter(int roll) const;
    int GiftingWeightTotal() const;

    bool isFeatureAvailable = true;
    bool canRequestIfNotEnoughEmptySlot = false;
    std::uint64_t superfanMessageId = 0;
    std::uint64_t keyMappingId = 1;
    persistence::HelpConfig requestConfig;
    std::uint8_t maxSlot = 10;
    std::int64_t periodicFetchCooldown = 60;
    float superfanBarFillTime = 2;
    std::uint8_t defaultSuperfanId = 0;
    std::string adapterId;
    std::string scoreId;
    std::uint32_t dailyHelpQuota = 20;
    std::vector<SuperFanKitchenConfig> superfanKitchenConfigs;
    std::vector<persistence::SuperFanGiftingConfig> superfanGiftingConfigs;
    /// Who the starter superfans come from. The services keep the bots' own list.
    std::vector<std::string> superfanBots;
    /// Minutes per bot help; 0 has no bot help at all.
    std::uint32_t botHelpTimeSpanInMins = 0;
    std::vector<SuperFanConfigData> superFanConfigData;
    float beatBoxerBenefitResumeTimeInSeconds = 0;
};

}  // namespace corvane::clans
