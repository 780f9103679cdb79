/*
 * Carries a rewarded video from the request to the saved count. `RequestVideo` hands two callbacks
 * to the video service: one for the reward, which through `Watch` grants and then calls
 * `OnAdWatchComplete`, and one for the end. The service is looked up at each use and may be
 * absent.
 */
#include "game/persistence/monetization/AdsDataHandler.h"

#include <memory>

#include "game/core/localization/Localize.h"
#include "game/core/network/NetworkUtility.h"
#include "game/core/services/ServedBy.h"
#include "game/core/signals/PopupSignals.h"
#include "game/core/time/CoroutineScheduler.h"
#include "game/core/time/ServerTime.h"
#include "game/persistence/level/LevelProgressManager.h"

namespace corvane::monetization {
namespace {

IRewardedVideos* Videos() { return core::ServedBy<IRewardedVideos>::Answers(); }

// Built on first use, because handler types enter themselves during static initialisation, perhaps
// before this file's statics exist.
std::vector<std::vector<VideoPlacement> (*)()>& Entered() {
    static std::vector<std::vector<VideoPlacement> (*)()> entered;
    return entered;
}

}  // namespace

bool AdsDataHandler::IsAdsAvailable() const {
    return KillSwitch() && !DailyLimitExhausted() && IsVideoReady();
}

bool AdsDataHandler::IsVideoReady() {
    const auto videos = Videos();
    return videos && videos->IsReady();
}

bool AdsDataHandler::IsLevelReached(std::uint32_t unlockLevel) {
    return level::LevelProgressManager::GetLevel(1, 1) >= unlockLevel;
}

bool AdsDataHandler::IsOnEarlierDay(std::int64_t epochSeconds) {
    // Compares whole days since the epoch, not 24 hours since the watch: second 86399 is in day 0
    // and 86400 in day 1.
    return epochSeconds > 0 &&
           epochSeconds / kSecondsPerDay < ServerTime::EpochSeconds() / kSecondsPerDay;
}

void AdsDataHandler::TellOffline() {
    Fire(core::OpenNoInternetPopup{
        {.header = core::LocalizeOr("NoInternetText2", "No Internet"),
         .message = core::LocalizeOr("VideoNoInternet", "Please turn on the internet")}});
}

void AdsDataHandler::OnAdWatchComplete() const {
    CountWatch();
    // Saved before the report, so the count is kept whatever the report does.
    adsCacheRecord.Save();
    const std::string placement = AdPlacement();
    const auto videos = Videos();
    if (!placement.empty() && videos) videos->ReportWatched(placement);
}

void AdsDataHandler::RequestVideo(Action<> onRewarded, Action<bool> onOver) const {
    // Shared by both callbacks, which can outlive this call; it stays false if the video ends
    // without a reward.
    const auto wasRewarded = std::make_shared<bool>(false);
    const Action<> over = [wasRewarded, onOver] { onOver(*wasRewarded); };
    if (!core::NetworkUtility::IsInternetConnection()) {
        TellOffline();
        // Waits a frame so that `onOver` does not run inside the caller's own `Watch` call.
        core::CoroutineScheduler::RunInNextFrame(over);
        return;
    }
    const auto videos = Videos();
    if (!videos) return over();
    videos->Show(
        AdPlacement(),
        [wasRewarded, onRewarded] {
            // Runs before the flag is set, so a grant that throws is not reported as given.
            onRewarded();
            *wasRewarded = true;
        },
        over);
}

std::vector<VideoPlacement> VideoPlacements() {
    std::vector<VideoPlacement> placements;
    for (const auto each : Entered()) {
        for (VideoPlacement& placement : each()) placements.push_back(std::move(placement));
    }
    return placements;
}

// The result lets a static's initialiser make this call. The function is stored and not run, so no
// handler is made during static initialisation.
bool EnterVideoPlacements(std::vector<VideoPlacement> (*each)()) {
    Entered().push_back(each);
    return true;
}

}  // namespace corvane::monetization
