// In `campaign` the player claims the clan quests that are done, from the clan screen's quests
// tab, as one who never pays: no quest is skipped for gems. `stats` counts the claims.

#include "game/clans/public/ClanSignals.h"
#include "game/clans/quests/QuestManager.h"
#include "game/core/drive/CampaignTurn.h"
#include "game/core/drive/Command.h"
#include "game/core/drive/Driver.h"
#include "game/core/states/StateEvent.h"
#include "game/core/states/WorldMapStateManager.h"

namespace corvane::drive {

namespace {

using clans::quests::QuestDataResolver;

constexpr int kMostClaimsAtOnce = 4;

/// The row of the first quest that is done and not claimed; 0 for none.
int ClaimableRow() {
    auto& quests = QuestDataResolver::Me();
    const auto ids = quests.GetActiveQuestIds();
    for (std::size_t i = 0; i < ids.size(); ++i) {
        const int target =
            quests.GetTargetForQuestId(ids[i], quests.GetDifficultyForActiveQuest(ids[i]));
        if (!quests.IsClaimed(ids[i]) && quests.GetProgressForQuestId(ids[i]) >= target)
            return int(i) + 1;
    }
    return 0;
}

bool ClaimOne(Driver& driver) {
    const int row = ClaimableRow();
    if (row == 0 || !flow::IsStateActive(flow::WorldMapStateManager::kState) ||
        !driver.TryTap("btnClans"))
        return false;
    if (!driver.WaitUntil([] { return flow::IsStateActive(clans::kClansState); })) return false;
    driver.Wait(1);
    const bool claimed = driver.TryTap("tabQuests") && (driver.Wait(0.5), true) &&
                         driver.TryTap(Format("quest{0}/actionButton", row));
    if (claimed) ++driver.progress.Count("clan_quests_claimed");
    Command::Run(driver, "map");
    return claimed;
}

const CampaignTurn claimQuests([](Driver& driver) {
    if (!clans::quests::QuestManager::Me().IsStarted()) return;
    for (int i = 0; i < kMostClaimsAtOnce && ClaimOne(driver); ++i) {
    }
});

}  // namespace

}  // namespace corvane::drive
