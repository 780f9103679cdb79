#include "game/clans/league/TrophyReports.h"

#include <algorithm>
#include <map>

#include "game/backend/public/ApiEvent.h"
#include "game/backend/public/DataPrefetch.h"
#include "game/clans/league/League.h"
#include "game/clans/public/ClanLeaderboard.h"
#include "game/core/Core.h"
#include "game/core/network/NetworkSignals.h"
#include "game/core/network/NetworkUtility.h"
#include "game/economy/public/Grant.h"
#include "game/economy/public/RewardHandler.h"
#include "game/persistence/Record.h"
#include "game/persistence/Transaction.h"
#include "game/persistence/records/GameData.h"
#include "game/ui/public/GenericPopups.h"
#include "platform/cloud/Cloud.h"
#include "platform/http/KeptRequest.h"

namespace corvane::clans {

namespace {

using economy::Reward;
using economy::RewardType;
using persistence::gameDataRecord;

/// The report out to the services, kept from before it leaves until its trophies are counted as
/// accepted: a relaunch sends the same one again, under the same id, rather than a new one.
struct TrophyReport {
    std::string id;  ///< where an older version kept its id; it now waits among the kept requests
    int score = 0;
    bool lost = false;  ///< its answer never came: the services may have counted it already
    /// What some of them were claimed for, by name: the services count each once.
    std::map<std::string, int> claims;
    FIELDS(id, score, lost, claims)
};
const persistence::Record<TrophyReport> reportOut{"TrophyReportOut"};
/// Of the trophies not yet accepted, those that were claimed for one thing (`CreditedFor`), by its
/// name, until a report of them is accepted.
const persistence::Record<std::map<std::string, int>> namedTrophies{"TrophyClaims"};

/// The named trophies that fit in a report of `score`, first come first.
std::map<std::string, int> ClaimsWithin(int score) {
    std::map<std::string, int> within;
    for (const auto& [claim, trophies] : *namedTrophies) {
        if (trophies > score) continue;
        within[claim] = trophies;
        score -= trophies;
    }
    return within;
}

float TrophyBoost() {
    const auto* booster = DependencyResolver::Resolve<ITrophyMultiplierResolver>();
    return booster ? booster->Multiplier() : 1;
}

const economy::RewardHandler handler(
    RewardType::Trophies,
    [](const Reward& reward) {
        TrophyRewardHandler::Me().CollectTrophies(reward.Quantity);
        return true;
    },
    TrophyBoost);

}  // namespace

TrophyRewardHandler::TrophyRewardHandler() {
    // What the leaderboard did not take goes again once the servers have answered a round.
    SignalManager::Subscribe<backend::PrefetchDoneSignal>(this, [this] { CollectTrophies(0); });
    // And once the league has said whether a round runs, which is where they then go.
    if (auto* league = DependencyResolver::Resolve<league::LeagueService>())
        league->onLeaderboardUpdated.Add(this, &TrophyRewardHandler::ReportScore);
    // A report that could not go goes when the network is back; one that went and whose answer
    // was lost goes again with every kept call.
    SignalManager::Subscribe<core::NetworkStateChanged>(
        this, [this](const core::NetworkStateChanged& changed) {
            if (changed.hasInternetConnectivity) ReportScore();
        });
}

int TrophyRewardHandler::AwaitedTrophies() const { return reportOut->lost ? reportOut->score : 0; }

void TrophyRewardHandler::CollectTrophies(int quantity, const std::string& claim) {
    if (syncedElsewhere == quantity) return syncedElsewhere.reset();
    if (quantity > 0) {
        gameDataRecord->unsyncedLeaderboardTrophies += quantity;
        gameDataRecord.Save();
        if (!claim.empty()) {
            std::map<std::string, int> named = *namedTrophies;
            named[claim] += quantity;
            namedTrophies.Set(named);
        }
    }
    // The trophies leave with the grant that gave them, once it is on disk; one that fails takes
    // them back before anyone has heard of them.
    persistence::AfterCommit([this] { ReportScore(); });
}

void TrophyRewardHandler::ReportScore() {
    auto* leaderboard = DependencyResolver::Resolve<IClanLeaderboard>();
    if (inFlight > 0 || !leaderboard || !leaderboard->IsAcceptingScores()) return;
    if (!NetworkUtility::IsInternetConnection()) return;
    if (reportOut->score <= 0) {
        const int score = std::min(gameDataRecord->unsyncedLeaderboardTrophies,
                                   leaderboard->CanSendMaxTrophies());
        if (score <= 0) return;
        reportOut.Set({.score = score, .claims = ClaimsWithin(score)});
    }
    Json payload = Json::Object();
    payload["score"] = reportOut->score;
    payload["scoreId"] = "Trophies";
    if (!reportOut->claims.empty()) {
        Json claims = Json::Object();
        for (const auto& [claim, trophies] : reportOut->claims) claims[claim] = trophies;
        payload["claims"] = claims;
    }
    // Its id waits until the answer is taken in, with the report: the same report, sent again, is
    // sent under it.
    sentUnder = platform::KeptRequest::IdFor(kReportKind, payload.Dump(), reportOut->id);
    if (!reportOut->id.empty()) {
        TrophyReport moved = *reportOut;
        moved.id.clear();
        reportOut.Set(moved);
    }
    // Once it has gone, it goes again with every other kept call, and its answer comes back here.
    if (platform::KeptRequest::GoesAgain(sentUnder)) return;
    inFlight = reportOut->score;
    leaderboard->ReportScore(payload, sentUnder, {this, &TrophyRewardHandler::OnReportScore});
}

void TrophyRewardHandler::TakeLateAnswer(const platform::Cloud::LateAnswer& late) {
    TrophyRewardHandler& me = Me();
    if (me.inFlight > 0 || reportOut->score <= 0) return;
    const backend::ApiAnswer answer = backend::LateAnswerOf(late);
    const auto* error = std::get_if<platform::CloudError>(&answer);
    me.inFlight = reportOut->score;
    me.sentUnder = late.id;
    me.OnReportScore(std::holds_alternative<Json>(answer) ? ScoreAnswer::Accepted
                     : error                              ? ScoreAnswerOf(error->Error)
                                                          : ScoreAnswer::Refused);
}

void TrophyRewardHandler::OnReportScore(ScoreAnswer answer) {
    const int score = std::exchange(inFlight, 0);
    if (answer == ScoreAnswer::Lost && !reportOut->lost) {
        // Not failed: waiting for the services, which may have counted them already.
        // As it stands, its claims too: sent again without them, it would be another request
        // under its id, and a claim that another device reports would count twice.
        TrophyReport waiting = *reportOut;
        waiting.lost = true;
        reportOut.Set(waiting);
        onAwaitedChanged.Invoke();
    }
    if (answer == ScoreAnswer::Refused) return Log::Info("Trophies", "report score failed");
    if (answer == ScoreAnswer::Lost) return Log::Info("Trophies", "report score got no answer");
    const bool wasAwaited = reportOut->lost;
    const bool isTooOld = answer == ScoreAnswer::TooOld;
    // They leave the queue as they join the player's counts: a kill in between would lose them.
    // A report older than the services keep answers for may have been counted, or not: it is
    // never sent again, and its trophies are not added here.
    economy::Run({.name = "league_trophies", .Execute = [score, isTooOld, id = sentUnder] {
                      int& unsynced = gameDataRecord->unsyncedLeaderboardTrophies;
                      unsynced = std::max(unsynced - score, 0);
                      gameDataRecord.Save();
                      std::map<std::string, int> named = *namedTrophies;
                      // What was named again while it was out waits for a report of its own.
                      for (const auto& [claim, trophies] : reportOut->claims) {
                          named[claim] -= trophies;
                          if (named[claim] <= 0) named.erase(claim);
                      }
                      namedTrophies.Set(named);
                      reportOut.Set({});
                      platform::KeptRequest::Answered(kReportKind, id);
                      if (!isTooOld) {
                          DependencyResolver::Require<IClanLeaderboard>().OnTrophiesAccepted(score);
                      }
                  }});
    if (isTooOld) {
        Log::Warning("Trophies", Format("A report of {0} trophies waited too long for its answer, "
                                        "and is dropped",
                                        score));
        ui::ShowMessage({.title = "ClanErrorTitle", .message = "ClanTrophiesTooOld"});
    }
    if (wasAwaited || isTooOld) onAwaitedChanged.Invoke();
    // Trophies that came while this report was out go now, not with some later gain: after the
    // step that took a late answer in, so that the next report's id is on the disk as it leaves.
    persistence::AfterCommit([this] { ReportScore(); });
}

}  // namespace corvane::clans
