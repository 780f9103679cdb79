#include "game/persistence/monetization/AdsDataHandler.h"

#include <memory>

#include "game/core/time/ServerTime.h"
#include "game/persistence/level/LevelProgressManager.h"

namespace corvane::monetization {
namespace {

// Constant-initialised, so it is there before any static of the ads serves it.
IRewardedVideos* videos = nullptr;

}  // namespace

RewardedVideosServer::RewardedVideosServer(IRewardedVideos& served) { videos = &served; }

bool AdsDataHandler::IsAdsAvailable() const {
    return KillSwitch() && !DailyLimitExhausted() && IsVideoReady();
}

bool AdsDataHandler::IsVideoReady() { return videos && videos->IsReady(); }

bool AdsDataHandler::IsLevelReached(std::uint32_t unlockLevel) {
    return level::LevelProgressManager::GetLevel(1, 1) >= unlockLevel;
}

bool AdsDataHandler::IsOnEarlierDay(std::int64_t epochSeconds) {
    return epochSeconds > 0 &&
           epochSeconds / kSecondsPerDay < ServerTime::EpochSeconds() / kSecondsPerDay;
}

void AdsDataHandler::OnAdWatchComplete() const {
    CountWatch();
    adsCacheRecord.Save();
    const std::string placement = AdPlacement();
    if (!placement.empty() && videos) videos->ReportWatched(placement);
}

void AdsDataHandler::RequestVideo(Action<> onRewarded, Action<bool> onOver) const {
    const auto wasRewarded = std::make_shared<bool>(false);
    const Action<> over = [wasRewarded, onOver] { onOver(*wasRewarded); };
    if (!videos) return over();
    videos->Show(
        AdPlacement(),
        [wasRewarded, onRewarded] {
            onRewarded();
            *wasRewarded = true;
        },
        over);
}

}  // namespace corvane::monetization
