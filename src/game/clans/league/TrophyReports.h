#pragma once

#include <optional>

#include "game/clans/public/ClanLeaderboard.h"
#include "game/core/services/Singleton.h"

namespace corvane::clans {

/// Where trophies go: it keeps those that the clan leaderboard has not accepted yet, and reports
/// them.
class TrophyRewardHandler : public core::Singleton<TrophyRewardHandler> {
public:
    TrophyRewardHandler();
    /// With 0, it only tries again to report what is left.
    void CollectTrophies(int quantity);
    /// The next credit of exactly so many was reported by its feature, and is not to be counted.
    void NoteAlreadySynced(int count) { syncedElsewhere = count; }
    /// The trophies of a report whose answer was lost, until the services have answered it.
    int AwaitedTrophies() const;
    engine::Event<> onAwaitedChanged;

private:
    void ReportScore();
    void OnReportScore(ScoreAnswer answer);

    std::optional<int> syncedElsewhere;
    int inFlight = 0;
};

}  // namespace corvane::clans
