// The popup that pays a finished round's chest.

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/clans/league/League.h"
#include "game/clans/league/LeagueLooks.h"
#include "game/clans/screens/ClanLooks.h"
#include "game/core/economy/EconomyEvents.h"
#include "game/core/localization/Localize.h"
#include "game/core/states/StateEvent.h"
#include "game/core/states/StateManager.h"
#include "game/core/ui/UI.h"

namespace corvane::clans::league {

/// A finished round: up, the same or down, the league it leads to, and the chest of the rank,
/// which a tap collects once the chest has had its moment.
class LeaderboardRewardView : public ui::UI {
    COMPONENT(LeaderboardRewardView, UI, promotionLabel, leagueIcon, leagueName, chestIcon,
              chestOpenTopIcon, chestOpenBottomIcon, rewardsHolder, rewardCell, btnCollect,
              minimumAnimationTimer, Optional(btnAnywhere))

    void OnInitialize() override {
        auto& league = LeagueService::Me();
        // A reference into the service, not a copy, so it is used only within this method and not
        // kept for the tap.
        const auto& outcome = league.PendingOutcome();
        if (!outcome) return;
        const auto liveOps = ClanLeaderboardLiveOps::Me();
        const LeagueReport& report = outcome->report;
        promotionLabel->SetText(
            core::Localize(league.State() == PromotionStates::PROMOTE  ? "LeaguePromoted"
                           : league.State() == PromotionStates::DEMOTE ? "LeagueDemoted"
                                                                       : "LeagueStayed"));
        // The badge and the name belong to the league the clan goes to, but the chest below to the
        // one it played in. With currentLeagueId 2, nextLeagueId 3 and rank 1, the popup shows
        // league 3 and the chest for rank 1 of league 2.
        leagueIcon->SetSprite(Badges()->GetSpriteFromLeagueId(unsigned(report.nextLeagueId)));
        const League* next = liveOps->GetLeagueById(report.nextLeagueId);
        leagueName->SetText(next ? core::Localize(next->localisationid) : std::string());
        const LeagueRewardEntry* entry =
            liveOps->GetRewardEntryOfRankForLeague(report.currentLeagueId, report.rank);
        // Without an entry for the rank the popup still shows chest pictures, by the tables' own
        // fallback, but lists no rewards.
        const std::string chest = entry ? entry->chestId : "";
        chestIcon->SetSprite(Chests()->GetSpriteFromRewardName(chest));
        chestOpenTopIcon->SetSprite(Chests()->GetOpenTopSpriteFromRewardName(chest));
        chestOpenBottomIcon->SetSprite(Chests()->GetOpenBottomSpriteFromRewardName(chest));
        if (entry) FillRewards(rewardsHolder, rewardCell, entry->reward);
        // Also locks btnAnywhere, since OnClick refuses every collect while this button is
        // inactive. AllowCollect lifts both at once.
        btnCollect->SetActive(false);
        StartRoutine(AllowCollect());
    }

    Routine AllowCollect() {
        // The game's time, as the chest's animation: a pause holds the moment, too.
        co_await Seconds(minimumAnimationTimer);
        btnCollect->SetActive(true);
    }

    void OnClick(Ref<ui::UIWidget> widget) override {
        // btnAnywhere is optional in the layout, so it is tested before it is compared.
        const bool isCollectTap = widget == btnCollect || (btnAnywhere && widget == btnAnywhere);
        if (!isCollectTap || collected || !btnCollect->Object()->IsActive()) return;
        // Set before the claim, so that a second tap while the popup closes cannot claim again.
        collected = true;
        // The service claims whatever it holds as pending at this moment. If that is nothing, the
        // popup closes all the same, but no event follows.
        const bool paid = LeagueService::Me().ClaimPendingReward();
        flow::Close(*this);
        if (paid) flow::Raise(*this, economy::kAutoCollectRewardsEvent);
    }

    Ref<Text> promotionLabel;
    Ref<Image> leagueIcon;
    Ref<Text> leagueName;
    Ref<Image> chestIcon;
    Ref<Image> chestOpenTopIcon;
    Ref<Image> chestOpenBottomIcon;
    Ref<GameObject> rewardsHolder;
    Template<Component> rewardCell;
    Ref<ui::UIWidget> btnCollect;
    Ref<ui::UIWidget> btnAnywhere;
    // In seconds of game time: with 5, the collect button appears five seconds after the popup is
    // filled.
    float minimumAnimationTimer = 5;
    // Nothing sets it back, so one popup claims at most once.
    bool collected = false;
};
REGISTER(LeaderboardRewardView);

}  // namespace corvane::clans::league
