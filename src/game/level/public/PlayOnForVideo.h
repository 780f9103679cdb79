#pragma once

#include <utility>

#include "game/core/Core.h"
#include "game/persistence/monetization/AdsDataHandler.h"

namespace corvane::level {

/// Plays a lost level on for a rewarded video of `ads`, in any mode. The video's goods (`reward`),
/// its count and the play-on (`playOn`: the loss dropped, with what the play-on tells) are one step
/// the moment the video is earned, so that a kill leaves the loss standing and the video unwatched,
/// or the level played on; never the video counted beside a loss that stands. Both capture values
/// only. `onOver` is the screen's, as for `Watch`: told whether the video was earned, it takes the
/// level back to play.
template <class Handler>
void PlayOnForVideo(const monetization::RewardedAdsDataHandler<Handler>& ads, Action<> reward,
                    Action<> playOn, Action<bool> onOver) {
    ads.Watch(
        [reward = std::move(reward), playOn = std::move(playOn)] {
            reward();
            playOn();
        },
        std::move(onOver));
}

}  // namespace corvane::level
