#pragma once

#include "engine/support/Shared.h"
#include "game/persistence/economy/RegeneratingStock.h"

namespace corvane::economy {

/// Lives inside its owner's saved data.
struct EnergyData : StockData {
    FIELDS_WITH_BASE(persistence::SyncableData, balance, lastRegenerateTime,
                     engine::Named("infiniteSeconds", infiniteLength), infiniteStartTime,
                     lastTimeViaVideoAd, lastRequestTime)
};

/// From the owner's remote settings. Prices and amounts are for the owner to apply.
struct EnergySettings {
    bool isActive = false;
    std::uint32_t defaultCount = 0;
    std::uint32_t max = 5;
    std::uint32_t regenerateTimeInSec = 120;
    std::uint32_t dealPercentage = 10;
    std::uint32_t refillCost = 500;
    std::uint32_t refillCount = 0;
    std::uint32_t refillCostType = 0;
    std::uint32_t consumption = 1;
    RefillOption requestInfo;
    RefillOption adsInfo;
    FIELDS(isActive, defaultCount, max, regenerateTimeInSec, dealPercentage, refillCost,
           refillCount, refillCostType, consumption, requestInfo, adsInfo)
};

/// Asks other players for energy.
struct RequestEnergySignal {
    std::string Feature;
    std::uint32_t MaxEnergyCanAccept = 0;
    std::string RequesterPlayerId;
};

/// The energy of an event, which owns and saves the record. The owner decides whether to spend
/// while energy is unlimited.
class EnergySystem : public RegeneratingStock {
public:
    /// `saveProgress` is told whether the change was a spend, and so worth an upload.
    explicit EnergySystem(engine::Action<bool> saveProgress) : saveProgress(saveProgress) {}

    /// Starts from this record, or from a new one; again after the owner has replaced it.
    void Init(engine::Shared<EnergyData> data, const EnergySettings& settings);

    std::uint32_t Max() const override { return liveOpsData.max; }
    void AddInfiniteSeconds(std::uint32_t seconds) { AddInfinite(seconds); }

private:
    StockData& Data() const override { return *energyData; }
    void SaveData(bool wasSpent) override { saveProgress(wasSpent); }
    void SendRequest(const std::string& requesterId) override;
    bool RegeneratesWhileInfinite() const override { return false; }

    engine::Action<bool> saveProgress;
    engine::Shared<EnergyData> energyData;
    EnergySettings liveOpsData;
};

}  // namespace corvane::economy
