#pragma once

#include <optional>

#include "game/clans/public/ClanLeaderboard.h"
#include "game/core/services/Singleton.h"
#include "game/economy/public/RewardHandler.h"
#include "platform/cloud/Cloud.h"

namespace corvane::clans {

/// Where trophies go: it keeps those that the clan leaderboard has not accepted yet, and reports
/// them.
class TrophyRewardHandler : public core::Singleton<TrophyRewardHandler> {
public:
    TrophyRewardHandler();
    /// With 0, it only tries again to report what is left. Trophies claimed for one thing (by
    /// default, what `economy::CreditedFor` names) count once for it on the services.
    void CollectTrophies(int quantity, const std::string& claim = economy::CreditedFor::Claim());
    /// The next credit of exactly so many was reported by its feature, and is not to be counted.
    void NoteAlreadySynced(int count) { syncedElsewhere = count; }
    /// The trophies of a report whose answer was lost, until the services have answered it.
    int AwaitedTrophies() const;
    engine::Event<> onAwaitedChanged;

    /// What the report out waits under among the kept requests.
    static constexpr const char* kReportKind = "trophy report";
    /// The answer to the report out, which went again by itself after a relaunch or with the
    /// network back.
    static void TakeLateAnswer(const platform::Cloud::LateAnswer& late);

private:
    void ReportScore();
    void OnReportScore(ScoreAnswer answer);

    std::optional<int> syncedElsewhere;
    int inFlight = 0;
    std::string sentUnder;  ///< the id of the report out, while it is
};

}  // namespace corvane::clans
