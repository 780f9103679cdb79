#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/scene/Callback.h"
#include "engine/support/DateTime.h"
#include "game/persistence/store/SyncableData.h"

namespace corvane::economy {

/// What is saved of a regenerating stock. Times are epoch seconds, 0 for none.
struct StockData : persistence::SyncableData {
    std::uint32_t balance = 5;
    std::int64_t lastRegenerateTime = 0;  ///< when the running interval began
    std::uint32_t infiniteLength = 0;     ///< in `StockRules::secondsPerInfiniteUnit`
    std::int64_t infiniteStartTime = 0;
    std::int64_t lastTimeViaVideoAd = 0;
    std::int64_t lastRequestTime = 0;
};

/// A way to get more that can be used only so often.
struct RefillOption {
    bool isActive = false;
    std::uint32_t coolDownInSeconds = 60;
    std::uint32_t max = 1;  ///< the most that one use brings
    FIELDS(isActive, coolDownInSeconds, max)
};

struct StockRules {
    std::uint32_t regenerateSeconds = 1;
    std::uint32_t secondsPerInfiniteUnit = 1;
    RefillOption request{};
    RefillOption ads{};
    std::string timerTag{};
    /// Whether a clock put back is followed as the stock runs, so that its countdown never reads
    /// more than one interval. Energy only starts its interval again as its event loads.
    bool followsClockBack = false;
};

/// What lives and energy share: a balance that comes back one at a time on the game's clock, also
/// while the game is closed, and periods in which it is unlimited.
class RegeneratingStock : public engine::Tracked {
public:
    std::uint32_t Balance() const { return Data().balance; }
    virtual std::uint32_t Max() const = 0;
    const StockRules& Rules() const { return rules; }

    bool CanAdd(std::uint32_t count = 1) const;
    /// Adds all or nothing: false for 0, and beyond the maximum unless that is overridden.
    bool Add(std::uint32_t count, bool shouldOverrideMax = false);
    /// Fills it up to the maximum.
    void AddRemain();
    bool CanReduce(std::uint32_t count = 1) const { return Balance() >= count; }
    /// False, changing nothing, if there is too little.
    virtual bool Reduce(std::uint32_t count = 1);

    /// Until the next one comes back; zero when full.
    engine::TimeSpan TimeToNext() const;
    /// Until it is full; none when it is full or unlimited.
    std::optional<engine::TimeSpan> GetTotalTimeToRestore() const;

    bool IsInfiniteActive() const;
    engine::TimeSpan InfiniteTimeLeft() const;

    bool CanGetViaAds() const { return rules.ads.isActive && GetAdsRemainTime().Ticks() <= 0; }
    engine::TimeSpan GetAdsRemainTime() const;
    bool CanRequest() const;
    engine::TimeSpan GetRequestRemainTime() const;
    /// Asks other players for more, if that is allowed now.
    void Request();

    engine::Event<> CountChangedEvent;
    engine::Event<> InfiniteChangedEvent;
    /// Twice a second, with the time left and the elapsed fraction.
    engine::Event<engine::TimeSpan, float> RegenerateTimerTickEvent;
    engine::Event<engine::TimeSpan, float> InfiniteTimerTickEvent;

protected:
    virtual StockData& Data() const = 0;
    virtual void SaveData(bool wasSpent) = 0;
    virtual void SendRequest(const std::string& requesterId) = 0;
    /// Whether it regenerates while it is unlimited; if not, that period ends with a full stock.
    virtual bool RegeneratesWhileInfinite() const = 0;

    /// Makes up for the time since the data was saved, and starts the clocks from it.
    void Resume();
    void SetBalance(std::uint32_t balance, bool wasSpent = false);
    /// Begins an unlimited period, or lengthens the one that is running.
    void AddInfinite(std::uint32_t length);

    StockRules rules;

private:
    bool FollowClockBack();
    void Regenerate();
    void SetupMainTicker();
    void SetupInfiniteTicker();
    void EndInfinite(bool fillsUp);

    std::string playerId;
    std::int64_t lastSeenTime = 0;  ///< the clock as the stock last read it; 0 before
    int mainTickerId = 0;
    int infiniteTickerId = 0;
};

}  // namespace corvane::economy
