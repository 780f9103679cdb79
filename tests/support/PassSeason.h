#pragma once

#include <string>
#include <vector>

#include "game/events/battlepass/BattlePass.h"

namespace corvane::test {

/// Logs in as `player` on services of the test's own, with the pass open to everyone and a day's
/// cool-down between these seasons.
void OpenPass(const std::string& player, std::vector<battlepass::EventListData> seasons);

}  // namespace corvane::test
