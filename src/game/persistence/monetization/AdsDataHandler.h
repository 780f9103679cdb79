#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/core/Core.h"
#include "game/persistence/monetization/AdsCacheData.h"

namespace corvane::monetization {

/// The rules of one ad placement. A handler has no state of its own: its limits are remote
/// settings and its counters are in `adsCacheRecord`, so make one wherever it is needed.
///
///     LifeAdsDataHandler().Watch([] { AddLife(); }, {this, &Offer::OnAdOver});
class AdsDataHandler {
public:
    virtual ~AdsDataHandler() = default;

    /// Whether the placement is switched on.
    virtual bool KillSwitch() const { return true; }
    virtual bool DailyLimitExhausted() const { return false; }
    /// Switched on, within today's limit, and a video is ready.
    virtual bool IsAdsAvailable() const;
    virtual std::string AdPlacement() const { return {}; }

    /// Whether a network has a rewarded video ready.
    static bool IsVideoReady();
    /// Whether the player has reached this level of the first restaurant.
    static bool IsLevelReached(std::uint32_t unlockLevel);
    /// Whether a saved time lies in a day that is over; false for 0.
    static bool IsOnEarlierDay(std::int64_t epochSeconds);
    /// Offline no video can be shown: the no-internet popup says so, as it does for a purchase.
    /// Every button of a video answers a tap offline with this.
    static void TellOffline();

protected:
    static constexpr std::int64_t kSecondsPerDay = 24 * 60 * 60;

    /// Counts a watched ad in `adsCacheRecord`, which is saved afterwards.
    virtual void CountWatch() const = 0;

    /// `CountWatch`, the save, and the report to analytics.
    void OnAdWatchComplete() const;

    /// Asks for a video for this placement; see `RewardedAdsDataHandler::Watch`. Offline it
    /// tells the player and answers on the next frame.
    void RequestVideo(Action<> onRewarded, Action<bool> onOver) const;
};

/// A placement of rewarded videos as it stands now: its name and a way to ask for its video.
struct VideoPlacement {
    std::string name;
    std::function<void(Action<> grant, Action<bool> onOver)> watch;
};

/// Every placement whose handler asks for a video, one entry for each way it can be made.
std::vector<VideoPlacement> VideoPlacements();
/// Enters a handler type in `VideoPlacements`; `RewardedAdsDataHandler` does it for its own.
bool EnterVideoPlacements(std::vector<VideoPlacement> (*each)());

/// A placement of rewarded videos: `class LifeAds : public RewardedAdsDataHandler<LifeAds>`.
/// A handler that is made in several ways lists them in `static std::vector<Handler> Each()`.
template <class Handler>
class RewardedAdsDataHandler : public AdsDataHandler {
public:
    /// Shows a video. The moment it is earned `grant` runs and the watch is counted: make it a
    /// lambda that captures values only and saves what it gives, so that it needs no screen.
    /// `onOver` is for the screen: it runs exactly once, after the ad has gone or could not be
    /// shown, and is told whether `grant` ran.
    void Watch(Action<> grant, Action<bool> onOver = {}) const {
        (void)isEntered;
        RequestVideo(
            [handler = static_cast<const Handler&>(*this), grant] {
                grant();
                handler.OnAdWatchComplete();
            },
            onOver);
    }

private:
    static std::vector<Handler> Ways() {
        if constexpr (requires { Handler::Each(); }) {
            return Handler::Each();
        } else {
            return {Handler()};
        }
    }

    static std::vector<VideoPlacement> Placements() {
        std::vector<VideoPlacement> placements;
        for (const Handler& handler : Ways()) {
            placements.push_back(
                {handler.AdPlacement(),
                 [handler](Action<> grant, Action<bool> over) { handler.Watch(grant, over); }});
        }
        return placements;
    }

    // Every handler that can ask for a video is entered, by the same line that asks.
    static inline const bool isEntered = EnterVideoPlacements(&Placements);
};

/// Where the rewarded videos come from. The ads serve one for the whole run.
class IRewardedVideos {
public:
    virtual ~IRewardedVideos() = default;

    /// Whether a network has a video ready.
    virtual bool IsReady() = 0;
    /// Shows a video of the placement: `grant` runs, as one grant with what it saves, the moment
    /// the video is earned; `over` runs once, after it has gone or could not be shown.
    virtual void Show(const std::string& placement, Action<> grant, Action<> over) = 0;
    /// Reports a watched video of the placement.
    virtual void ReportWatched(const std::string& placement) = 0;
};

/// Today's watches of a placement, so that a new day needs no reset.
inline std::uint32_t WatchesToday(std::int64_t count, std::int64_t lastWatchTime) {
    return AdsDataHandler::IsOnEarlierDay(lastWatchTime) ? 0 : static_cast<std::uint32_t>(count);
}

}  // namespace corvane::monetization
