// The league on the clan screen's quests tab: the standings with the trophy booster, the round's
// countdowns and the messages between rounds.

#include <algorithm>

#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/layout/Layout.h"
#include "game/clans/league/League.h"
#include "game/clans/league/LeagueLooks.h"
#include "game/clans/league/TrophyReports.h"
#include "game/clans/public/ClanSignals.h"
#include "game/clans/public/IClanSystem.h"
#include "game/clans/screens/ClanLooks.h"
#include "game/clans/screens/ClanTab.h"
#include "game/core/economy/EconomyEvents.h"
#include "game/core/localization/Localize.h"
#include "game/core/monetization/AdSignals.h"
#include "game/core/states/StateEvent.h"
#include "game/core/time/TimeText.h"
#include "game/core/ui/UI.h"
#include "game/economy/public/Grant.h"
#include "game/persistence/economy/CurrencySignals.h"
#include "game/persistence/economy/RewardCatalogue.h"
#include "game/persistence/economy/RewardLooks.h"
#include "game/persistence/economy/Wallet.h"

namespace corvane::clans::league {

namespace {

constexpr char kTag[] = "Clan-Leaderboard";
const flow::Event kRewardEvent{"ShowLeagueReward"};
/// The league's tour of the quests tab, over the clan screen, once the house plays a round.
const flow::Event kTourEvent{"StartClanLeagueTour"};
/// A countdown this short ends in a fresh look at the tab.
constexpr double kResetWithin = 300;
/// Between the quests' list and the banner of trophies that wait for an answer.
constexpr float kBannerGap = 14;

}  // namespace

/// A label that counts down by itself once it is set, and stops at zero.
class LeagueTimerView : public Component {
    COMPONENT(LeagueTimerView, Component, timerLabel, isClock)

public:
    void SetTimerFromSeconds(double seconds) {
        latest = seconds;
        Render();
    }

private:
    static constexpr double kThreshold = 1;

    void Update() override {
        if (latest <= 0) return;
        latest -= Clock::UnscaledDeltaTime();
        if (lastUpdated - latest > kThreshold) Render();
    }

    void Render() {
        lastUpdated = latest;
        if (!isClock) return timerLabel->SetText(core::GetRemainingTimeIn2digit(latest));
        // The booster's hours, minutes and seconds, as a clock shows them.
        const auto total = std::int64_t(std::max(latest, 0.0)) % 86400;
        timerLabel->SetText(Format("{0:D2}:{1:D2}:{2:D2}", int(total / 3600), int(total / 60 % 60),
                                   int(total % 60)));
    }

    Ref<Text> timerLabel;
    bool isClock = false;  ///< "01:59:59" in place of "01H:59M:59S"
    double latest = 0;
    double lastUpdated = 0;
};
REGISTER(LeagueTimerView);

/// Sells the trophy booster for gems, and shows its flames and time while it runs.
class BoosterIconView : public ui::UI {
    COMPONENT(BoosterIconView, UI, flamesHolder, activateButtonHolder, activateButton,
              boosterTimerView, activateForTimerText, activateCostLabel)

public:
    void SetManager(std::shared_ptr<LeaderboardBoosterManager> manager) {
        booster = std::move(manager);
        if (IsEnabled()) ResetUI();
    }

    void OnEnable() override {
        UI::OnEnable();
        ResetUI();
    }

private:
    void ResetUI() {
        if (!booster) return;
        const auto liveOps = ClanLeaderboardLiveOps::Me();
        const bool active = booster->IsActive();
        flamesHolder->SetActive(active);
        activateButtonHolder->SetActive(!active);
        boosterTimerView->Object()->SetActive(active);
        if (active) boosterTimerView->SetTimerFromSeconds(double(booster->CurrentTimer()));
        activateCostLabel->SetText(std::to_string(liveOps->_activateBoosterCostInGems));
        activateForTimerText->SetText(core::Localize(
            "LeagueBoosterFor", core::GetRemainingTimeIn2digit(liveOps->_boosterTimeInSeconds)));
    }

    void OnClick(Ref<ui::UIWidget> widget) override {
        if (widget != activateButton || !booster) return;
        const auto liveOps = ClanLeaderboardLiveOps::Me();
        const std::uint32_t price = liveOps->_activateBoosterCostInGems;
        Log::Info(kTag, Format("[LB Active Button] ActivateBoosterCostInGems::{0}", price));
        const std::uint32_t gems = economy::Balance(economy::CurrencyTypes::PremiumCurrency);
        Log::Info(kTag, Format("[LB Active Button] userCurrency::{0}", gems));
        // The gems and the booster they buy are one step: a kill leaves both or neither.
        const auto bought =
            economy::Run({.name = "league_booster",
                          .price = {.currencies = {economy::Gems(price)},
                                    .source = "clan",
                                    .itemPurchased = "2X_trophies",
                                    .openStoreOnFailure = false},
                          .Execute = [this] { booster->OnBoosterPurchased(); },
                          .Report =
                              [self = Ref(this), seconds = liveOps->_boosterTimeInSeconds] {
                                  LeagueService::Me().ReportBoosterUse();
                                  if (!self) return;
                                  self->ResetUI();
                                  self->StartRoutine(self->ResetWhenOver(seconds));
                              }});
        if (bought == economy::GrantResult::Short) {
            Fire(monetization::IapOpenScreenName{"leaderboard"});
            flow::Raise(*this, economy::kOpenStoreEvent);
        }
    }

    Routine ResetWhenOver(double seconds) {
        co_await RealSeconds(seconds);
        ResetUI();
    }

    std::shared_ptr<LeaderboardBoosterManager> booster;
    Ref<GameObject> flamesHolder;
    Ref<GameObject> activateButtonHolder;
    Ref<ui::UIWidget> activateButton;
    Ref<LeagueTimerView> boosterTimerView;
    Ref<Text> activateForTimerText;
    Ref<Text> activateCostLabel;
};
REGISTER(BoosterIconView);

/// One clan of the bucket.
class LeaderboardItemView : public Component {
    COMPONENT(LeaderboardItemView, Component, rankLabel, clanEmblem, nameLabel, trophiesLabel,
              promotionIcon, rewardIcon, background, highlightedBg)

public:
    void SetupView(const LeaderboardClanModel& row, bool isCurrentClan) {
        // A row shows another clan at the next answer: the highlight goes back to the plain card.
        if (!std::exchange(hasPlainBg, true)) plainBg = background->sprite;
        background->SetSprite(isCurrentClan ? highlightedBg : plainBg);
        rankLabel->SetText(std::to_string(row.position + 1));
        nameLabel->SetText(row.name);
        trophiesLabel->SetText(std::to_string(row.score));
        const auto found = row.otherInfo.find("emblem");
        auto* clans = DependencyResolver::Resolve<IClanSystem>();
        const std::string emblem = found != row.otherInfo.end() && !found->second.empty()
                                       ? found->second
                                   : clans ? clans->Data().emblemJson.value_or("")
                                           : std::string();
        clanEmblem->Show(emblem);
        promotionIcon->SetSprite(Zones()->GetSpriteFromState(row.PromotionState));
        promotionIcon->tooltipSetup.Text = ZoneTip(row.PromotionState);
        rewardIcon->SetSprite(Chests()->GetSpriteFromRewardName(row.Reward));
    }

private:
    Ref<Text> rankLabel;
    Ref<ClanEmblemView> clanEmblem;
    Ref<Text> nameLabel;
    Ref<Text> trophiesLabel;
    Ref<ui::UIWidget> promotionIcon;
    Ref<Image> rewardIcon;
    Ref<Image> background;
    Ref<Sprite> highlightedBg;
    Ref<Sprite> plainBg;
    bool hasPlainBg = false;
};
REGISTER(LeaderboardItemView);

/// The clan's league: its badge and name, and every clan of the bucket with its zone and chest.
class LeaderboardView : public Component {
    COMPONENT(LeaderboardView, Component, leaderboardIcon, leagueNameLabel, leaderboardHolder,
              leaderboardItemGO, boosterIconView, scroll)

public:
    void OnEnable() override {
        LeagueService::Me().onLeaderboardUpdated.Add(this, &LeaderboardView::ResetUI);
        ResetUI();
    }
    void OnDisable() override {
        LeagueService::Me().onLeaderboardUpdated.Remove(this, &LeaderboardView::ResetUI);
    }

    Ref<BoosterIconView> Booster() const { return boosterIconView; }

private:
    void ResetUI() {
        auto& league = LeagueService::Me();
        leaderboardIcon->SetSprite(Badges()->GetSpriteFromLeagueId(league.LeagueId()));
        leagueNameLabel->SetText(league.LeagueName());
        if (!league.Leaderboard()) return;
        const std::string own = ClanId();
        Ref<GameObject> ownRow;
        const auto& clans = league.Clans();
        // Every answer of the league shows the bucket again: the rows stay, and only those
        // missing are built.
        std::erase_if(rows, [](const auto& row) { return !row; });
        while (rows.size() > clans.size()) {
            rows.back()->Object()->SetActive(false);
            Destroy(rows.back()->Object());
            rows.pop_back();
        }
        for (std::size_t i = 0; i < clans.size(); ++i) {
            if (i == rows.size()) {
                rows.push_back(leaderboardItemGO.Instantiate(leaderboardHolder));
                rows.back()->Object()->SetName(Format("leagueRow{0}", i + 1));
            }
            rows[i]->SetupView(clans[i], clans[i].id == own);
            if (clans[i].id == own) ownRow = rows[i]->Object();
        }
        if (ownRow) StartRoutine(ScrollTo(ownRow));
    }

    /// The player's clan in sight, once layout has placed the rows.
    Routine ScrollTo(Ref<GameObject> row) {
        co_await NextFrame();
        if (!row || !scroll) co_return;
        LayoutElement::LayOutNow(scroll->Object());
        scroll->CenterOn(row);
    }

    Ref<Image> leaderboardIcon;
    Ref<Text> leagueNameLabel;
    Ref<GameObject> leaderboardHolder;
    Template<LeaderboardItemView> leaderboardItemGO;
    Ref<BoosterIconView> boosterIconView;
    Ref<ScrollView> scroll;
    std::vector<Ref<LeaderboardItemView>> rows;
};
REGISTER(LeaderboardView);

/// What the quests tab shows, by the league's round: the quests and the standings while the clan
/// plays, a message between rounds, and the quests alone while the league is off.
class QuestsTabView : public ui::UI {
    COMPONENT(QuestsTabView, UI, questsView, leaderboardView, nextLeagueTimerView,
              currentLeagueTimerView, calculatingResultsView, leaderboardEndedView,
              inActiveClanMessage, switchHouseButton, dividerImage, leagueComingSoon,
              Optional(trophiesAwaited))

public:
    void OnEnable() override {
        UI::OnEnable();
        if (!booster) booster = LeaderboardBoosterManager::Create();
        leaderboardView->Booster()->SetManager(booster);
        LeagueService::Me().onLeaderboardUpdated.Add(this, &QuestsTabView::ResetUI);
        LeagueService::Me().FetchStatus(true);
        TrophyRewardHandler::Me().onAwaitedChanged.Add(this, &QuestsTabView::ShowAwaited);
        ResetUI();
        ShowAwaited();
    }
    void OnDisable() override {
        UI::OnDisable();
        LeagueService::Me().onLeaderboardUpdated.Remove(this, &QuestsTabView::ResetUI);
        TrophyRewardHandler::Me().onAwaitedChanged.Remove(this, &QuestsTabView::ShowAwaited);
    }

private:
    /// A house outside the round may look for another: the clan screen's search.
    void OnClick(Ref<ui::UIWidget> widget) override {
        if (widget != switchHouseButton) return;
        for (auto at = Object()->Parent(); at; at = at->Parent()) {
            if (const auto search = at->Find("tabs/tabSearch"))
                return search->GetComponent<Toggle>()->SetIsOn(true);
        }
    }

    void ResetUI() {
        auto& league = LeagueService::Me();
        const auto liveOps = ClanLeaderboardLiveOps::Me();
        const bool active = liveOps && liveOps->isActive;
        const auto status = league.Status();
        const bool playing = league.IsClanParticipating();
        if (active &&
            (status == LeaderboardStatuses::ReadyToDistributeRewards ||
             status == LeaderboardStatuses::DistributingReward) &&
            !fetching) {
            fetching = true;
            league.FetchRewards({this, [this](bool) {
                                     fetching = false;
                                     ResetUI();
                                 }});
        }
        questsView->SetActive(playing || !active);
        dividerImage->SetActive(playing || !active);
        leaderboardView->Object()->SetActive(playing);
        leagueComingSoon->SetActive(!active);
        const bool wasInactive = inActiveClanMessage->IsActive();
        inActiveClanMessage->SetActive(active && status == LeaderboardStatuses::Running &&
                                       !playing);
        if (!wasInactive && inActiveClanMessage->IsActive()) Track("clan_inactive", "");
        calculatingResultsView->SetActive(active &&
                                          status == LeaderboardStatuses::PreparingRanking);
        leaderboardEndedView->SetActive(active && status != LeaderboardStatuses::Running &&
                                        status != LeaderboardStatuses::PreparingRanking &&
                                        status != LeaderboardStatuses::NextLeaderboardScheduled);
        const bool next = active && status == LeaderboardStatuses::NextLeaderboardScheduled;
        nextLeagueTimerView->Object()->SetActive(next);
        if (next) Countdown(nextLeagueTimerView, league.NextRoundSeconds());
        currentLeagueTimerView->Object()->SetActive(playing);
        if (playing) Countdown(currentLeagueTimerView, league.CurrentRoundSeconds());
        StartRoutine(OfferReward());
    }

    /// Trophies whose report went unanswered are told as waiting, not as lost.
    /// The banner takes the foot of the quests, and their list ends above it.
    void ShowAwaited() {
        if (!trophiesAwaited) return;
        const bool isAwaited = TrophyRewardHandler::Me().AwaitedTrophies() > 0;
        trophiesAwaited->SetActive(isAwaited);
        const auto list = questsView->Find("list");
        if (!list) return;
        const auto at = list->GetTransform();
        if (listHeight == 0) listHeight = at->Size().y;
        const float room = isAwaited ? trophiesAwaited->GetTransform()->Size().y + kBannerGap : 0;
        at->SetSize({at->Size().x, listHeight - room});
    }

    void Countdown(const Ref<LeagueTimerView>& timer, double seconds) {
        timer->SetTimerFromSeconds(seconds);
        if (seconds > 0 && seconds < kResetWithin) StartRoutine(ResetAfter(seconds));
    }

    Routine ResetAfter(double seconds) {
        co_await RealSeconds(seconds);
        ResetUI();
    }

    Routine OfferReward() {
        co_await NextFrame();
        const auto liveOps = ClanLeaderboardLiveOps::Me();
        auto& league = LeagueService::Me();
        if (league.IsRewardPending() && liveOps->isActive &&
            !flow::IsStateQueued(kLeagueRewardState))
            flow::Raise(kClansState, kRewardEvent);
        // The tour comes until it has been seen through, when nothing else stands over the tab.
        auto* clans = DependencyResolver::Resolve<IClanSystem>();
        if (clans && !clans->Data().isLBQuestFTUEComplete && league.IsClanParticipating() &&
            !flow::IsStateQueued(kLeagueRewardState))
            flow::Raise(kClansState, kTourEvent);
    }

    Ref<GameObject> questsView;
    Ref<LeaderboardView> leaderboardView;
    Ref<LeagueTimerView> nextLeagueTimerView;
    Ref<LeagueTimerView> currentLeagueTimerView;
    Ref<GameObject> calculatingResultsView;
    Ref<GameObject> leaderboardEndedView;
    Ref<GameObject> inActiveClanMessage;
    Ref<ui::UIWidget> switchHouseButton;
    Ref<GameObject> dividerImage;
    Ref<GameObject> leagueComingSoon;
    Ref<GameObject> trophiesAwaited;
    float listHeight = 0;
    std::shared_ptr<LeaderboardBoosterManager> booster;
    bool fetching = false;
};
REGISTER(QuestsTabView);

/// The quests' tab of the clan screen: its badge counts the finished quests that wait for their
/// reward.
class QuestsClanTab : public CountingClanTab {
    COMPONENT(QuestsClanTab, CountingClanTab)

    void OnScreenOpened() override {
        const auto* quests = DependencyResolver::Resolve<IQuestNotificationCountResolver>();
        ShowCount(quests ? quests->NotificationCount() : 0);
    }
};
REGISTER(QuestsClanTab);

}  // namespace corvane::clans::league
