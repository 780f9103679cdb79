#pragma once

// The league as the game keeps it: the round's status, the clan's bucket with its zones and
// chests, the outcome of a finished round waiting to be claimed, and the trophy booster.

#include "engine/support/DateTime.h"
#include "game/clans/league/ClanLeaderboardLiveOps.h"
#include "game/clans/public/ClanLeaderboard.h"
#include "game/core/states/StateEvent.h"

namespace corvane::clans::league {

/// The popup that gives a season's rewards.
inline const flow::State kLeagueRewardState{"LeagueReward"};

/// The league's side of the services, asked again on their cooldowns.
class LeagueService : public engine::Tracked {
public:
    static LeagueService& Me();
    LeagueService();

    // The round.
    LeaderboardStatuses Status() const;
    /// A score counts: the round runs and has not passed its end.
    bool CanPostScore() const;
    /// Whether a score can be sent to where it belongs: with the league on, only once this run has
    /// read whether a round runs, and then the clan's bucket in it. Until then it would go to the
    /// clan alone, and the round would never have it.
    bool KnowsWhereScoresGo() const;
    /// Seconds to the next round's start while one is scheduled, else 0.
    double NextRoundSeconds() const;
    /// Seconds to the running round's end, else 0.
    double CurrentRoundSeconds() const;

    // The clan's bucket.
    const std::optional<LeaderboardData>& Leaderboard() const { return leaderboard; }
    unsigned LeagueId() const;
    std::string LeagueName() const;
    const std::vector<LeaderboardClanModel>& Clans() const { return clans; }
    /// Takes a bucket that holds the player's clan.
    bool SetData(const LeaderboardData& data);
    /// The clan plays the running round.
    bool IsClanParticipating() const;
    engine::Event<> onLeaderboardUpdated;

    // The rewards of finished rounds.
    bool IsRewardPending() const { return pending.has_value(); }
    const std::optional<LeagueOutcome>& PendingOutcome() const { return pending; }
    PromotionStates State() const { return state; }
    /// Reads the outcomes anew; `done` hears whether the read came back.
    void FetchRewards(engine::Action<bool> done = {});
    /// Pays the outcome's chest and marks its round claimed, as one; false if there is none.
    bool ClaimPendingReward();

    /// Tells the clan's board that the player bought the trophy booster.
    void ReportBoosterUse();

    void FetchStatus(bool force = false);
    void FetchLeaderboard(bool force = false);

private:
    void Tick();
    void OnStatus(const LeaderboardStatus& read);
    void SendRoundAnalytics();
    void ApplyLeaderboard(const LeaderboardData& data);
    void ReadOutcomes(const Json& map);
    /// True once when the player's clan is not the one last fetched for.
    bool HasClanChanged();
    void EnrolNewClan();

    std::optional<LeaderboardStatus> status;
    std::optional<LeaderboardData> leaderboard;
    std::vector<LeaderboardClanModel> clans;
    std::vector<LeagueOutcome> outcomes;  ///< unclaimed, oldest first
    std::optional<LeagueOutcome> pending;
    PromotionStates state = PromotionStates::PROMOTE;
    int lastRank = 0;
    std::string lastClanId;
    std::int64_t lastStatusFetch = 0;
    std::int64_t lastLeaderboardFetch = 0;
    std::int64_t lastRewardFetch = 0;
    bool statusInFlight = false;
    bool leaderboardInFlight = false;
    bool rewardsInFlight = false;
    bool rewardsAgain = false;
};

/// The trophy booster: bought for gems, it multiplies trophies for a while.
class LeaderboardBoosterManager final : public ITrophyMultiplierResolver, public engine::Tracked {
public:
    /// Answers the multiplier from now on, and ends a booster whose time is over.
    static std::shared_ptr<LeaderboardBoosterManager> Create();

    bool IsActive();
    float Multiplier() const override;
    /// Seconds left; below zero once over.
    std::int64_t CurrentTimer() const;
    void OnBoosterPurchased();

private:
    bool CheckExpiry() const;
};

}  // namespace corvane::clans::league
