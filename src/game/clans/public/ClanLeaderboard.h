#pragma once

#include "engine/scene/Callback.h"
#include "engine/support/Json.h"
#include "platform/cloud/CloudErrorCode.h"

namespace corvane::clans {

/// How a report of trophies ended: taken, refused by the services, with no answer at all, when
/// the services may have counted it all the same, or refused for being older than the services
/// keep answers for, when they may have counted it too but will not again.
enum class ScoreAnswer { Accepted, Refused, Lost, TooOld };

/// How a report that the services did not answer with data ended, by the error of the call: an id
/// that another request took was the same report's, sent before with another body (to the round
/// rather than the clan), and counted then.
inline ScoreAnswer ScoreAnswerOf(platform::CloudErrorCode error) {
    using enum platform::CloudErrorCode;
    if (error == ConnectionError || error == ServiceUnavailable) return ScoreAnswer::Lost;
    if (error == RequestIdTaken) return ScoreAnswer::Accepted;
    if (error == RequestTooOld) return ScoreAnswer::TooOld;
    return ScoreAnswer::Refused;
}

/// The service that takes trophies; it is registered only while the game has clans.
class IClanLeaderboard {
public:
    virtual ~IClanLeaderboard() = default;

    /// True while it is unlocked and a round is running.
    virtual bool IsAcceptingScores() const = 0;
    /// The most trophies that one report may carry.
    virtual int CanSendMaxTrophies() const = 0;
    /// Sends the score with no error popup, under the report's kept id, and answers once with how
    /// it ended.
    virtual void ReportScore(const engine::Json& payload, const std::string& requestId,
                             engine::Action<ScoreAnswer> done) = 0;
    /// Adds them to the player's totals in the clan, and fetches the clan anew.
    virtual void OnTrophiesAccepted(int count) = 0;
};

/// By how much the leaderboard booster multiplies trophies.
class ITrophyMultiplierResolver {
public:
    virtual ~ITrophyMultiplierResolver() = default;
    virtual float Multiplier() const = 0;
};

}  // namespace corvane::clans
