#pragma once

#include <map>
#include <vector>

#include "game/persistence/economy/RegeneratingStock.h"
#include "game/persistence/records/RewardInfo.h"

namespace corvane::economy {

struct LifeData : StockData {
    /// The maximum that a feature has raised the lives to, by the feature's name.
    std::map<std::string, std::uint32_t> lifeCountList;

    FIELDS_WITH_BASE(persistence::SyncableData, engine::Named("lifeBalance", balance),
                     engine::Named("lastLifeRegenerateTime", lastRegenerateTime),
                     engine::Named("infiniteLivesMintues", infiniteLength),
                     engine::Named("infiniteLiveStartTime", infiniteStartTime),
                     engine::Named("lastTimeLifeViaVideoAd", lastTimeViaVideoAd), lastRequestTime,
                     lifeCountList)
};

/// Asks for a rewarded video that pays these rewards.
struct ShowAdForRewardSignal {
    std::string placement = "default";
    std::vector<persistence::RewardInfo> rewards;
};

/// The lives that gate play. Starting a level calls `Reduce()`, winning it `GiveLifeBack()`.
class LifeSystem : public RegeneratingStock {
public:
    static LifeSystem& Me();

    LifeSystem();

    /// The base maximum plus what features have added to it.
    std::uint32_t Max() const override;
    /// Also false, spending nothing, while lives are unlimited.
    bool Reduce(std::uint32_t count = 1) override;
    /// Whether a level may start: there is a life, or none is needed.
    bool CanPlay() const { return IsInfiniteActive() || CanReduce(); }
    /// Returns the life that a won level cost.
    void GiveLifeBack();
    void AddInfiniteLivesMinutes(std::uint32_t minutes) { AddInfinite(minutes); }

    /// Raises the maximum to `lives` for as long as the feature lasts.
    void AddLifeCount(const std::string& feature, std::uint32_t lives);
    void RemoveLifeCount(const std::string& feature);

    /// Asks for the video that pays a life, if that is allowed now.
    void GetLivesFromAd();

private:
    StockData& Data() const override;
    void SaveData(bool wasSpent) override;
    void SendRequest(const std::string& requesterId) override;
    bool RegeneratesWhileInfinite() const override { return true; }
    void Restore(const LifeData& fromCloud);

    std::uint32_t baseMax = 0;
};

}  // namespace corvane::economy
