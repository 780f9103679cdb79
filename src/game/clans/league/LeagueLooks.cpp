/*
 * Registers the league's three picture assets in one source file, apart from the header that many
 * may include.
 */
#include "game/clans/league/LeagueLooks.h"

namespace corvane::clans::league {

REGISTER(LeaderboardIconResolver);
REGISTER(PromotionIconResolver);
REGISTER(LeagueRewardIconResolver);

}  // namespace corvane::clans::league
