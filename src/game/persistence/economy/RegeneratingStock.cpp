/*
 * Keeps a balance that grows by one per interval, and periods in which it is unlimited. The data
 * holds start times instead of countdowns, so `Resume` can work out what came back while the game
 * was closed. Changes of the balance go through `SetBalance`, which adjusts the countdown, saves
 * and tells the listeners. One ticker runs for the next unit and another for the unlimited period;
 * each is replaced whenever its end moves. A derived class must have its rules and data ready
 * before it calls `Resume`.
 */
#include "game/persistence/economy/RegeneratingStock.h"

#include <algorithm>

#include "game/core/Core.h"
#include "game/core/time/ServerTime.h"
#include "game/core/time/Timer.h"

namespace corvane::economy {

namespace {

/// What is left of a period; nothing if it never began.
TimeSpan TimeLeft(std::int64_t start, std::int64_t seconds) {
    if (start < 1) return {};
    // A period of 60 seconds begun at 1000 has 15 left at 1045, and 0 rather than a negative rest
    // at 1100.
    return TimeSpan::FromSeconds(
        std::max<std::int64_t>(0, start + seconds - ServerTime::EpochSeconds()));
}

/// Replaces the ticker `id` by one that ends after `left`.
void Restart(int& id, TimeSpan left, TickerParameter ticker) {
    // Removing the old ticker first keeps two from running for the same purpose.
    Timer::Me().Remove(id);
    ticker.endTime = ServerTime::OptionBasedTime() + left;
    id = Timer::Me().Schedule(std::move(ticker));
}

}  // namespace

bool RegeneratingStock::CanAdd(std::uint32_t count) const {
    // Added in 64 bits, since a large count could wrap round and seem to fit.
    return std::uint64_t{Balance()} + count <= Max();
}

bool RegeneratingStock::Add(std::uint32_t count, bool shouldOverrideMax) {
    if (count == 0) {
        Log::Error("LifeSystem", "Value 0 is Invalid to add in Life balance.");
        return false;
    }
    if (!shouldOverrideMax && !CanAdd(count)) return false;
    // With the maximum overridden, the sum stops at the largest value instead of wrapping to a
    // small one.
    SetBalance(Balance() + std::min(count, UINT32_MAX - Balance()));
    return true;
}

// A balance already above the maximum is kept, not cut down.
void RegeneratingStock::AddRemain() { SetBalance(std::max(Balance(), Max())); }

bool RegeneratingStock::Reduce(std::uint32_t count) {
    if (!CanReduce(count)) return false;
    SetBalance(Balance() - count, true);
    return true;
}

TimeSpan RegeneratingStock::TimeToNext() const {
    // An interval that seems to begin later than now waits for its correction: one length at most.
    const std::int64_t start = rules.followsClockBack
                                   ? std::min(Data().lastRegenerateTime, ServerTime::EpochSeconds())
                                   : Data().lastRegenerateTime;
    return TimeLeft(start, rules.regenerateSeconds);
}

std::optional<TimeSpan> RegeneratingStock::GetTotalTimeToRestore() const {
    if (!CanAdd() || IsInfiniteActive()) return std::nullopt;
    // `CanAdd` has shown that there is room, so this cannot go below zero. With 2 of 5, 1800
    // seconds each and 600 left, it takes 600 + 2 * 1800 = 4200 seconds.
    const double laterOnes = Max() - Balance() - 1;
    return TimeToNext() + TimeSpan::FromSeconds(laterOnes * rules.regenerateSeconds);
}

bool RegeneratingStock::IsInfiniteActive() const { return InfiniteTimeLeft() > TimeSpan(); }

TimeSpan RegeneratingStock::InfiniteTimeLeft() const {
    return TimeLeft(Data().infiniteStartTime,
                    std::int64_t{Data().infiniteLength} * rules.secondsPerInfiniteUnit);
}

TimeSpan RegeneratingStock::GetAdsRemainTime() const {
    return TimeLeft(Data().lastTimeViaVideoAd, rules.ads.coolDownInSeconds);
}

bool RegeneratingStock::CanRequest() const {
    return rules.request.isActive && GetRequestRemainTime() <= TimeSpan();
}

TimeSpan RegeneratingStock::GetRequestRemainTime() const {
    return TimeLeft(Data().lastRequestTime, rules.request.coolDownInSeconds);
}

void RegeneratingStock::Request() {
    if (!CanRequest()) return;
    SendRequest(playerId);
    Data().lastRequestTime = ServerTime::EpochSeconds();
    SaveData(false);
}

void RegeneratingStock::Resume() {
    // `Regenerate` divides by the interval, so it must not be 0.
    rules.regenerateSeconds = std::max(rules.regenerateSeconds, 1u);
    FollowClockBack();
    Timer::Me().Remove(infiniteTickerId);
    if (IsInfiniteActive()) {
        SetupInfiniteTicker();
    } else if (Data().infiniteLength != 0 && Data().infiniteStartTime > 0) {
        // The period ran out since the data was saved, as its fields are still set. It is closed
        // here with a full stock.
        EndInfinite(true);
    }
    const bool isSuspended = IsInfiniteActive() && !RegeneratesWhileInfinite();
    if (CanAdd() && !isSuspended) return Regenerate();
    SetupMainTicker();
}

void RegeneratingStock::SetBalance(std::uint32_t balance, bool wasSpent) {
    // The order matters: the countdown depends on the new balance, the save must include the start
    // time that the countdown sets, and listeners come last to see the finished state.
    Data().balance = balance;
    SetupMainTicker();
    SaveData(wasSpent);
    CountChangedEvent();
}

void RegeneratingStock::AddInfinite(std::uint32_t length) {
    if (length == 0) return;
    StockData& data = Data();
    if (!IsInfiniteActive()) {
        // The length of a period that has ended must not count towards the new one. A running
        // period keeps its start and only grows: 30 and 15 more make 45.
        data.infiniteLength = 0;
        data.infiniteStartTime = ServerTime::EpochSeconds();
    }
    data.infiniteLength += length;
    SetupInfiniteTicker();
    SetupMainTicker();
    SaveData(false);
    InfiniteChangedEvent();
}

/// A clock put back would stretch the running interval by as much. While the game runs it goes on
/// from what was left of it when last seen; a clock that went back while the game was closed
/// starts it again.
bool RegeneratingStock::FollowClockBack() {
    if (!rules.followsClockBack) return false;
    StockData& data = Data();
    const std::int64_t now = ServerTime::EpochSeconds();
    // Noted even if no interval runs, so that the next call compares with a recent time.
    const std::int64_t seen = std::exchange(lastSeenTime, now);
    if (data.lastRegenerateTime < 1) return false;
    const std::int64_t wentBack = std::max<std::int64_t>(0, seen - now);
    // An interval begun at 1000 and last seen at 1020 moves to 900 when the clock reads 920, so
    // its 20 served seconds still count. With no earlier reading, the start is only brought back
    // to now.
    const std::int64_t start = std::min(data.lastRegenerateTime - wentBack, now);
    if (start == data.lastRegenerateTime) return false;
    data.lastRegenerateTime = start;
    SaveData(false);
    return true;
}

/// Credits every whole interval that has passed, and keeps what is served of the next.
void RegeneratingStock::Regenerate() {
    FollowClockBack();
    StockData& data = Data();
    const std::int64_t elapsed = ServerTime::EpochSeconds() - data.lastRegenerateTime;
    // Without the check, a balance above the maximum would make the unsigned difference wrap.
    const std::int64_t room = CanAdd() ? Max() - Balance() : 0;
    const std::int64_t gained =
        std::clamp<std::int64_t>(elapsed / rules.regenerateSeconds, 0, room);
    if (gained == 0) return SetupMainTicker();
    // With 1800 seconds each, 4000 elapsed and room for 3, two are credited and the start moves by
    // 3600, leaving 400 served. This comes before `SetBalance`, which sets the countdown from it.
    data.lastRegenerateTime += gained * rules.regenerateSeconds;
    SetBalance(Balance() + gained);
}

void RegeneratingStock::SetupMainTicker() {
    FollowClockBack();
    StockData& data = Data();
    if (!CanAdd() || (IsInfiniteActive() && !RegeneratesWhileInfinite())) {
        // No interval runs while the stock is full or suspended, so the next one starts at its
        // whole length.
        data.lastRegenerateTime = 0;
        return Timer::Me().Remove(mainTickerId);
    }
    // A running interval is kept, so spending again does not delay the next unit.
    if (data.lastRegenerateTime < 1) data.lastRegenerateTime = ServerTime::EpochSeconds();
    const auto tick = [this](TimeSpan left, float done) {
        // The ticker's end was set by the old clock, so it is restarted and both values are worked
        // out anew.
        if (FollowClockBack()) {
            SetupMainTicker();
            left = TimeToNext();
            done = static_cast<float>(1 - left.TotalSeconds() / rules.regenerateSeconds);
        }
        RegenerateTimerTickEvent(left, done);
    };
    Restart(mainTickerId, TimeToNext(),
            {.tickEvent = {this, tick},
             .completeEvent = {this, &RegeneratingStock::Regenerate},
             .tag = rules.timerTag});
}

void RegeneratingStock::SetupInfiniteTicker() {
    const auto tick = [this](TimeSpan left, float done) { InfiniteTimerTickEvent(left, done); };
    Restart(infiniteTickerId, InfiniteTimeLeft(),
            {.tickEvent = {this, tick},
             .completeEvent = {this, [this] { EndInfinite(!RegeneratesWhileInfinite()); }},
             .tag = rules.timerTag});
}

void RegeneratingStock::EndInfinite(bool fillsUp) {
    // Cleared before `SetBalance`, whose countdown setup asks whether the period is still active.
    Data().infiniteLength = 0;
    Data().infiniteStartTime = 0;
    SetBalance(fillsUp ? std::max(Balance(), Max()) : Balance());
    InfiniteChangedEvent();
}

}  // namespace corvane::economy
