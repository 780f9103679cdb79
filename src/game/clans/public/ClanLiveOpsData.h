#pragma once

#include <string>
#include <vector>

#include "game/persistence/records/UnlockCondition.h"
#include "game/persistence/remote/FirebaseAsset.h"

namespace corvane::clans {

/// The clan settings: when clans open, what joining pays, what creating and skipping cost.
class ClanLiveOpsData : public persistence::FirebaseAsset {
    ASSET(ClanLiveOpsData, FirebaseAsset, killSwitch, unlockCondition, ApiRefetchTimeInSeconds,
          scoreIdForClanHelp, scoreIdForClanTrophies, scoreIdForPlayerTrophiesInClan,
          maxBoardEntryToRead, RewardId, DefaultEmblemSpriteJson, SearchClanMaxResults,
          CreateClanGemCost, numberOfQuestSlots, gemsToSkipQuest, SubscriberList,
          AutoJoinClanFirstNames, AutoJoinClanLastNames)

public:
    static Ref<ClanLiveOpsData> Me();
    void Check(ContentReport& report) override;

    bool killSwitch = false;  ///< true: no clans at all
    persistence::UnlockCondition unlockCondition;
    float ApiRefetchTimeInSeconds = 300;
    std::string scoreIdForClanHelp = "HelpSentClan";
    std::string scoreIdForClanTrophies = "Trophies";
    std::string scoreIdForPlayerTrophiesInClan = "TrophiesClan";
    int maxBoardEntryToRead = 50;
    std::string RewardId;  ///< paid once, at the first join
    std::string DefaultEmblemSpriteJson;
    int SearchClanMaxResults = 20;
    int CreateClanGemCost = 0;
    int numberOfQuestSlots = 0;
    int gemsToSkipQuest = 0;
    std::vector<int> SubscriberList;  ///< the minimums a new clan may ask
    std::vector<std::string> AutoJoinClanFirstNames;
    std::vector<std::string> AutoJoinClanLastNames;

protected:
    bool AreValuesUsable() const override;
};

}  // namespace corvane::clans
