#pragma once

// Periods of real time in which a pre-game booster is applied to every level for free.

#include <map>

#include "game/core/Core.h"
#include "game/persistence/Record.h"
#include "game/persistence/level/IInfiniteBoosterProgressController.h"
#include "game/persistence/remote/FirebaseAsset.h"

namespace corvane::infiniteboosters {

using persistence::BoosterTypes;

/// The pre-game boosters that can run for free, in the order in which they are applied.
inline constexpr BoosterTypes kPreGameTypes[] = {BoosterTypes::InstantCook, BoosterTypes::BurnProof,
                                                 BoosterTypes::PriceDoubler};

/// The period of one booster, under its unlimited type.
struct InfiniteBoosterProgressData {
    BoosterTypes boosterType = BoosterTypes::None;
    std::int64_t expiryTime = 0;  ///< UTC epoch seconds; 0: never granted
    FIELDS(boosterType, expiryTime)
};

struct InfiniteBoosterProgressTracker : persistence::SyncableData {
    std::map<BoosterTypes, InfiniteBoosterProgressData> infiniteBoosterProgressData{
        {BoosterTypes::InfiniteBurnProof, {BoosterTypes::InfiniteBurnProof}},
        {BoosterTypes::InfiniteInstantCook, {BoosterTypes::InfiniteInstantCook}},
        {BoosterTypes::InfinitePriceDoubler, {BoosterTypes::InfinitePriceDoubler}},
    };
    FIELDS_WITH_BASE(SyncableData, infiniteBoosterProgressData)
};

/// Read through every time: a restore from the cloud is seen at once.
inline const persistence::SyncedRecord<InfiniteBoosterProgressTracker> trackerRecord{
    "InfiniteBooster"};

/// How long an applied infinite booster lasts inside one level.
class InfiniteBoosterConfig : public persistence::FirebaseAsset {
    ASSET(InfiniteBoosterConfig, FirebaseAsset, inGameDuration)

public:
    static float InGameDuration();
    void Check(ContentReport& report) override;

    float inGameDuration = 40;  ///< seconds of play
};

class InfiniteBoosterProgressController : public level::IInfiniteBoosterProgressController {
public:
    InfiniteBoosterProgressController();

    bool IsInfiniteBoosterActive(BoosterTypes type) const override;
    std::int64_t GetExpiryTime(BoosterTypes type) const override;
    void AddDuration(BoosterTypes type, int additionalMinutes) override;

    /// Raised with the unlimited type whose period grew.
    Event<BoosterTypes> OnInfiniteDurationAdded;
};

/// The unlimited type of a pre-game booster, or `None` for any other.
BoosterTypes GetInfiniteBoosterType(BoosterTypes type);

/// Applies the running infinite boosters to the level that is starting.
class InfiniteBoosterToggle : public Singleton<InfiniteBoosterToggle> {
public:
    InfiniteBoosterToggle();

    /// False while the player has this booster on by hand: then the player's own is used.
    bool CanEnableInfiniteBooster(BoosterTypes type) const;
    bool CanEnableAnyInfiniteBooster() const;
    bool IsAnyInfiniteBoosterActive() const;
    /// Gives one of each running booster and enables it, so that the stock stays as it was.
    void EnableInfiniteBooster();
    /// Forgets which boosters this attempt applied.
    void Reset() { appliedInLevel.clear(); }
    bool WasApplied(BoosterTypes type) const { return appliedInLevel.contains(type); }

private:
    void OnLevelStartRequested();

    /// The types that this attempt enabled for free; any other enabled one is the player's own.
    std::map<BoosterTypes, bool> appliedInLevel;
};

/// The controller, or null before start-up has made it.
level::IInfiniteBoosterProgressController* Controller();

}  // namespace corvane::infiniteboosters
