/*
 * Gives access to the clan settings that come from remote data and judges them twice over: Check
 * reports each mistake to whoever edits the content, while AreValuesUsable gives a single yes or
 * no on the values.
 */
#include "game/clans/public/ClanLiveOpsData.h"

#include "game/persistence/economy/RewardCatalogue.h"
#include "game/persistence/remote/DataController.h"

namespace corvane::clans {

REGISTER(ClanLiveOpsData);

Ref<ClanLiveOpsData> ClanLiveOpsData::Me() {
    return persistence::DataController<ClanLiveOpsData>::Data();
}

void ClanLiveOpsData::Check(ContentReport& report) {
    FirebaseAsset::Check(report);
    report.Require(economy::IsKnownReward(RewardId),
                   "RewardId \"" + RewardId + "\" is no reward of the catalogue");
    report.Require(!AutoJoinClanFirstNames.empty() && !AutoJoinClanLastNames.empty(),
                   "the automatic clans need first and last names");
    report.Require(!SubscriberList.empty(), "SubscriberList needs at least one minimum");
    report.Require(ApiRefetchTimeInSeconds > 0, "ApiRefetchTimeInSeconds must be above 0");
}

// Prices and quest slots may be 0, but the refetch period and the search limit may not. Unlike
// Check, this doesn't look at RewardId or SubscriberList.
bool ClanLiveOpsData::AreValuesUsable() const {
    return ApiRefetchTimeInSeconds > 0 && numberOfQuestSlots >= 0 && gemsToSkipQuest >= 0 &&
           CreateClanGemCost >= 0 && SearchClanMaxResults > 0 && !AutoJoinClanFirstNames.empty() &&
           !AutoJoinClanLastNames.empty();
}

}  // namespace corvane::clans
