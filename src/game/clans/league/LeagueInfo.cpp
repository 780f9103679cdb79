// The league's information: how it works, and each league's rewards by rank.

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/clans/league/League.h"
#include "game/clans/league/LeagueLooks.h"
#include "game/clans/screens/ClanLooks.h"
#include "game/core/localization/Localize.h"
#include "game/core/ui/UI.h"

namespace corvane::clans::league {

/// One rank of a league's table: its zone, its chest and what is in it.
class LeagueRewardsItemView : public Component {
    COMPONENT(LeagueRewardsItemView, Component, rankLabel, promotionIcon, chestIcon, rewardsHolder,
              rewardCell)

public:
    // A null entry means that no reward covers this rank. The row still asks for a chest picture,
    // and a name the table lacks gets the table's first chest, while the rewards holder stays as
    // it was.
    void SetupView(int rank, PromotionStates zone, const LeagueRewardEntry* entry) {
        rankLabel->SetText(std::to_string(rank));
        promotionIcon->SetSprite(Zones()->GetSpriteFromState(zone));
        chestIcon->SetSprite(Chests()->GetSpriteFromRewardName(entry ? entry->chestId : ""));
        if (entry) FillRewards(rewardsHolder, rewardCell, entry->reward);
    }

private:
    Ref<Text> rankLabel;
    Ref<Image> promotionIcon;
    Ref<Image> chestIcon;
    Ref<GameObject> rewardsHolder;
    Template<Component> rewardCell;
};
REGISTER(LeagueRewardsItemView);

/// The league information: how the league works, then each league's rewards by rank.
class LeagueInfoUIView : public ui::UI {
    COMPONENT(LeagueInfoUIView, UI, leftButton, rightButton, page1, page2, page1Dot, page2Dot,
              activeDot, inActiveDot, activeTab, inActiveTab, tabHolder, tabTemplate, rewardsHolder,
              rowTemplate)

    void OnInitialize() override {
        // ShowPage does not run on opening, so the pages, the dots and the right button start as
        // the layout has them. Only the way back from the first page is hidden here.
        leftButton->SetActive(false);
        Track("pop_up", "leaderboard_info");
        // The tabs have to exist before the rewards are generated, because that step also marks
        // the chosen tab. In the other order no tab would look selected until a tap.
        GenerateTabs();
        GenerateRewardsForLeagueId(LeagueService::Me().LeagueId());
    }

    void OnClick(Ref<ui::UIWidget> widget) override {
        // One test serves both arrows: the right one passes true and shows page 2, the left one
        // passes false and shows page 1.
        if (widget == rightButton || widget == leftButton) return ShowPage(widget == rightButton);
        const auto tab = std::ranges::find(tabs, widget, &Tab::button);
        if (tab != tabs.end()) GenerateRewardsForLeagueId(tab->leagueId);
    }

    void ShowPage(bool second) {
        page1->SetActive(!second);
        page2->SetActive(second);
        leftButton->SetActive(second);
        rightButton->SetActive(!second);
        page1Dot->SetSprite(second ? inActiveDot : activeDot);
        page2Dot->SetSprite(second ? activeDot : inActiveDot);
    }

    void GenerateTabs() {
        tabHolder->DestroyChildren();
        tabs.clear();
        const auto liveOps = ClanLeaderboardLiveOps::Me();
        // A copy, so that sorting for display leaves the order in the shared settings alone. A
        // sort type other than the two below keeps the settings' order.
        std::vector<League> leagues = liveOps->leagues.leagues;
        if (liveOps->shortType == LeagueSortTypes::LowerFirst)
            std::ranges::sort(leagues, std::less{}, &League::id);
        else if (liveOps->shortType == LeagueSortTypes::HigherFirst)
            std::ranges::sort(leagues, std::greater{}, &League::id);
        for (const League& league : leagues) {
            // An id that comes twice gets one tab, for its first league in display order. A tab
            // finds its rewards by id alone, so two with the same id would show the same table.
            if (std::ranges::count(tabs, unsigned(league.id), &Tab::leagueId) > 0) continue;
            const Ref<ui::UIWidget> made = tabTemplate.Instantiate(tabHolder);
            made->Object()->SetName(Format("leagueTab{0}", league.id));
            // The icon and the text are each optional in the template: a tab without them is still
            // listed and can be tapped.
            if (const auto icon = made->Object()->Find("caption/icon"))
                icon->GetComponent<Image>()->SetSprite(Badges()->GetSpriteFromLeagueId(league.id));
            if (const auto text = made->Object()->GetComponentInChildren<Text>())
                text->SetText(core::Localize(league.localisationid));
            tabs.push_back({league.id, made});
        }
    }

    void GenerateRewardsForLeagueId(unsigned leagueId) {
        // Every tab is repainted, which also clears the earlier choice. An id that has no tab
        // leaves them all inactive.
        for (const Tab& tab : tabs)
            tab.button->SetSprite(tab.leagueId == leagueId ? activeTab : inActiveTab);
        // The old rows go before the league is looked up, so an unknown id ends in an empty table
        // and not in another league's rewards.
        rewardsHolder->DestroyChildren();
        const auto liveOps = ClanLeaderboardLiveOps::Me();
        const League* league = liveOps->GetLeagueById(int(leagueId));
        if (!league) return;
        // Ranks count from 1, as ZoneOf expects. The counter is an int because leaderboardSize is
        // a uint8_t: at 255, a counter of that type would wrap to 0 and the loop would not end.
        for (int rank = 1; rank <= league->leaderboardSize; ++rank) {
            const Ref<LeagueRewardsItemView> row = rowTemplate.Instantiate(rewardsHolder);
            row->Object()->SetName(Format("rewardRank{0}", rank));
            row->SetupView(rank, ZoneOf(*league, rank),
                           liveOps->GetRewardEntryOfRankForLeague(league->id, rank));
        }
    }

    struct Tab {
        unsigned leagueId = 0;
        Ref<ui::UIWidget> button;
    };

    Ref<ui::UIWidget> leftButton;
    Ref<ui::UIWidget> rightButton;
    Ref<GameObject> page1;
    Ref<GameObject> page2;
    Ref<Image> page1Dot;
    Ref<Image> page2Dot;
    Ref<Sprite> activeDot;
    Ref<Sprite> inActiveDot;
    Ref<Sprite> activeTab;
    Ref<Sprite> inActiveTab;
    Ref<GameObject> tabHolder;
    Template<ui::UIWidget> tabTemplate;
    Ref<GameObject> rewardsHolder;
    Template<LeagueRewardsItemView> rowTemplate;
    // Matches the children of tabHolder. GenerateTabs empties both together, so no entry keeps a
    // destroyed button.
    std::vector<Tab> tabs;
};
REGISTER(LeagueInfoUIView);

}  // namespace corvane::clans::league
