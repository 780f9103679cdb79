#include "game/persistence/entry/GameModule.h"

namespace corvane::app {
namespace {

// The order in which the features come alive on the first frame, and so the order in which they
// read their records. A new feature adds its row; one row each keeps them apart in a merge.
// clang-format off
const persistence::GameModule::Order startOrder({
    "Upgrades",
    "UpgradesAdvice",
    "Currency",
    "Lives",
    "WonLevel",
    "NotEnoughCurrency",
    "Rewards",
    "IAP",
    "Calendar",
    "Store",
    "LevelWinAds",
    "Subscribers",
    "CvLogin",
    "KeptCalls",
    "PlayerName",
    "PlayerRoom",
    "AccountLogin",
    "ContentVersion",
    "DefaultData",
    "DynamicDifficulty",
    "InfiniteBoosters",
    "DailyRewards",
    "Clans",
    "Superfans",
    "ClanQuests",
    "ClanScoreReport",
    "ClanLeague",
    "ClanBoard",
    "Achievements",
    "PiggyBank",
    "MergeEvent",
    "BattlePass",
    "BattlePassTicketSync",
    "StreakEvent",
    "Deals",
    "RaceEvent",
    "Cookathon",
    "Announcements",
    "CommunityPopup",
    "Inbox",
    "CustomerSupport",
});
// clang-format on

}  // namespace
}  // namespace corvane::app
