#pragma once

// What the league's services send: the round, one bucket's standings, a clan's place, the outcome
// of a finished round; and the ladder of leagues with their rewards, as the settings hold it.

#include <climits>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/core/Core.h"

namespace corvane::clans::league {

ENUM(LeaderboardStatuses, Stopped = 0, Matchmaking = 1, Running = 2, Ended = 3,
     PreparingRanking = 4, ReadyToDistributeRewards = 5, DistributingReward = 6,
     ReadyToPromoteDemote = 7, PromoteDemoteProcessRunning = 8, ReadyToClearCurrentData = 9,
     ClearingCurrentData = 10, ReadyToScheduleNextLeaderboard = 11, LeaderboardScheduling = 12,
     NextLeaderboardScheduled = 13);

ENUM(LeagueSortTypes, HigherFirst = 0, LowerFirst = 1);

/// Where a rank leaves a clan at the round's end.
ENUM(PromotionStates, PROMOTE = 0, SAME = 1, DEMOTE = 2);

/// One clan on a bucket's list.
struct LeaderboardParticipant {
    std::string id;
    std::string name;
    std::map<std::string, std::string> otherInfo;  ///< "emblem": the clan's emblem as JSON text
    std::uint64_t score = 0;
    std::int64_t lastScoreUpdateTime = 0;
    std::optional<std::map<std::string, std::int64_t>> reporterWiseLastUpdateTime;
    std::int32_t position = INT_MAX;  ///< from 0
    FIELDS(id, name, otherInfo, score, lastScoreUpdateTime, reporterWiseLastUpdateTime, position)
};

/// A clan as its league knows it.
struct Participant {
    std::string id;
    std::string name;
    std::map<std::string, std::string> otherInfo;
    std::uint64_t score = 0;
    std::int64_t lastScoreUpdateTime = 0;
    std::uint32_t leagueId = 0;
    std::uint64_t bucketId = 0;
    std::uint64_t lastScore = 0;
    FIELDS(id, name, otherInfo, score, lastScoreUpdateTime, leagueId, bucketId, lastScore)
};

struct LeagueProfile {
    std::int32_t leagueId = 0;
    std::int32_t bucketId = 0;
    std::int64_t startTime = 0;
    std::int64_t endTime = 0;
    std::string titleId;
    std::int64_t round = 0;
    FIELDS(leagueId, bucketId, startTime, endTime, titleId, round)
};

struct LeaderboardData {
    std::optional<LeagueProfile> leagueProfile;
    std::optional<std::vector<LeaderboardParticipant>> leaderboard;
    FIELDS(leagueProfile, leaderboard)

    /// The first entry of that clan, if the list holds it.
    const LeaderboardParticipant* GetUserEntry(const std::string& participantId) const;
};

/// The round that every clan plays.
struct LeaderboardStatus {
    bool isActive = false;
    std::int32_t cooldown = 0;
    std::int64_t startTime = 0;
    std::int64_t endTime = 0;
    std::int32_t round = 0;
    LeaderboardStatuses status = LeaderboardStatuses::Stopped;
    std::string statusString;
    FIELDS(isActive, cooldown, startTime, endTime, round, status, statusString)
};

struct League {
    std::string name;            ///< for analytics
    std::string localisationid;  ///< the text key of its name
    std::uint8_t id = 0;
    std::uint8_t leaderboardSize = 0;
    bool isPromotionAllow = false;
    std::uint8_t promoteTo = 0;
    std::int16_t topPromoteCount = 0;
    bool isDemoteAllow = false;
    std::uint8_t demoteTo = 0;
    std::int16_t bottomDemoteCount = 0;
    FIELDS(name, localisationid, id, leaderboardSize, isPromotionAllow, promoteTo, topPromoteCount,
           isDemoteAllow, demoteTo, bottomDemoteCount)
};

struct LeagueRewardEntry {
    std::uint8_t leagueId = 0;
    std::int16_t rankFrom = 0;
    std::int16_t rankTo = 0;
    std::string chestId;  ///< the chest's picture
    std::string reward;   ///< a reward or group of the catalogue
    FIELDS(leagueId, rankFrom, rankTo, chestId, reward)
};

struct LeagueRewards {
    std::vector<LeagueRewardEntry> rewards;
    FIELDS(rewards)
};

struct Leagues {
    std::vector<League> leagues;
    FIELDS(leagues)
};

/// The zone of a rank (from 1) in a league.
PromotionStates ZoneOf(const League& league, int rank);

/// One row of the standings.
struct LeaderboardClanModel : LeaderboardParticipant {
    PromotionStates PromotionState = PromotionStates::SAME;
    std::string Reward;  ///< the chest of its rank
};

/// How a finished round ended for the clan.
struct LeagueReport {
    std::string participantId;
    std::int32_t currentLeagueId = 0;
    std::int32_t nextLeagueId = 0;
    std::int32_t bucketId = 0;
    std::int32_t score = 0;
    std::int32_t rank = 0;  ///< from 1
    bool giveRewards = false;
    std::int64_t leagueStartTime = 0;
    std::int32_t round = 0;
    std::vector<std::string> reporters;
    FIELDS(participantId, currentLeagueId, nextLeagueId, bucketId, score, rank, giveRewards,
           leagueStartTime, round, reporters)
};

/// A round's outcome as it is delivered to one player.
struct LeagueOutcome {
    std::string receiver;
    std::string sender;
    std::string giftSource;
    std::string giftName;
    std::int32_t option = 0;
    bool isNew = false;
    std::int64_t receivedTime = 0;
    std::int64_t expiryTime = 0;
    LeagueReport report;
    FIELDS(receiver, sender, giftSource, giftName, option, isNew, receivedTime, expiryTime, report)
};

struct ClanList {
    std::vector<LeagueOutcome> Clans;
    FIELDS(Clans)
};

}  // namespace corvane::clans::league
