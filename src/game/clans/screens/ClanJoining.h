#pragma once

// Joining another clan, from its card or from a search's row: the same call and the same reports.

#include <string>

#include "game/clans/public/ClanAnswer.h"
#include "game/clans/public/ClanRecords.h"

namespace corvane::clans {

/// The player has said yes to leaving their clan for `clan`.
void ReportSwitchConfirmed(const Clan& clan);

/// Where the join was asked from: its answer is reported as a request from a card and as a join
/// from a search.
enum class JoinFrom { Card, Search };

/// Asks the services to take the player into `clanId`. A join made is the player's clan at once,
/// even if the screen that asked has gone; `done` then has true. A delivered answer that names no
/// clan is a failure.
void SendJoin(const std::string& clanId, JoinFrom from,
              engine::Action<const ClanAnswer&, bool> done);

/// Asks to join a clan that takes requests; `done` has the answer.
void SendApply(const std::string& clanId, ClanAnswerAction done);

}  // namespace corvane::clans
