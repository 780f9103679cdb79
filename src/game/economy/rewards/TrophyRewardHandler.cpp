/*
 * Credits trophies by adding them to a saved unsynced count, then sends that count to the clan
 * leaderboard in capped reports, one at a time. The count goes down only when a report is
 * accepted, so trophies won offline or refused wait for a later attempt.
 */
#include "game/economy/rewards/TrophyRewardHandler.h"

#include <algorithm>

#include "game/clans/public/ClanLeaderboard.h"
#include "game/core/Core.h"
#include "game/core/network/NetworkUtility.h"
#include "game/economy/public/RewardSignals.h"
#include "game/economy/rewards/RewardHandler.h"
#include "game/persistence/records/GameData.h"

namespace corvane::economy {

namespace {

using persistence::gameDataRecord;

const RewardHandler handler(RewardType::Trophies, [](const Reward& reward) {
    TrophyRewardHandler::Me().CollectTrophies(reward.Quantity);
    // True even if no report could go out, since the trophies are already in the saved count.
    return true;
});

}  // namespace

void TrophyRewardHandler::CollectTrophies(int quantity) {
    // Skips one grant of exactly this quantity, which is not to be counted again; the reset makes
    // the next equal grant count.
    if (syncedElsewhere == quantity) return syncedElsewhere.reset();
    if (quantity > 0) {
        gameDataRecord->unsyncedLeaderboardTrophies += quantity;
        gameDataRecord.Save();
    }
    ReportScore();
}

void TrophyRewardHandler::ReportScore() {
    auto* leaderboard = DependencyResolver::Resolve<clans::IClanLeaderboard>();
    if (inFlight > 0 || !leaderboard || !leaderboard->IsAcceptingScores()) return;
    const int score =
        std::min(gameDataRecord->unsyncedLeaderboardTrophies, leaderboard->CanSendMaxTrophies());
    if (score <= 0 || !NetworkUtility::IsInternetConnection()) return;
    // Blocks further reports until OnReportScore clears it, so the same trophies are not sent
    // twice.
    inFlight = score;
    Json payload = Json::Object();
    payload["score"] = score;
    payload["scoreId"] = "Trophies";
    leaderboard->ReportScore(payload, {this, &TrophyRewardHandler::OnReportScore});
}

void TrophyRewardHandler::OnReportScore(bool wasAccepted) {
    const int score = std::exchange(inFlight, 0);
    if (!wasAccepted) return Log::Info("Trophies", "report score failed");
    int& unsynced = gameDataRecord->unsyncedLeaderboardTrophies;
    // Subtracts what was sent rather than clearing, as more may have come meanwhile or the cap
    // held some back: with 30 unsynced and a cap of 20, 10 remain for the next report.
    unsynced = std::max(unsynced - score, 0);
    gameDataRecord.Save();
    DependencyResolver::Require<clans::IClanLeaderboard>().OnTrophiesAccepted(score);
    // Trophies that came while this report was out go now, not with some later gain.
    ReportScore();
}

void CollectTrophies(int quantity) { TrophyRewardHandler::Me().CollectTrophies(quantity); }

}  // namespace corvane::economy
