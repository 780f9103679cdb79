// The league on the clan screen's quests tab: the standings with the trophy booster, the round's
// countdowns and the messages between rounds; the league's information with its reward tables;
// and the popup that pays a finished round's chest.

#include <algorithm>

#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/layout/Layout.h"
#include "game/analytics/public/AnalyticsSignals.h"
#include "game/clans/league/League.h"
#include "game/clans/public/IClanSystem.h"
#include "game/clans/screens/ClanLooks.h"
#include "game/clans/screens/ClanTab.h"
#include "game/core/flow/StateEvent.h"
#include "game/core/localization/Localize.h"
#include "game/core/monetization/AdSignals.h"
#include "game/core/time/TimeText.h"
#include "game/core/ui/UI.h"
#include "game/economy/public/EconomyEvents.h"
#include "game/persistence/Transaction.h"
#include "game/persistence/economy/CurrencySignals.h"
#include "game/persistence/economy/RewardCatalogue.h"
#include "game/persistence/economy/RewardLooks.h"
#include "game/persistence/economy/Wallet.h"

namespace corvane::clans::league {

namespace {

// Draws the state that LeagueService and ClanLeaderboardLiveOps hold, and sends the player's taps
// back as purchases, page changes and claims. The resolver assets turn league ids, zones and
// reward names into sprites for the views. QuestsTabView creates the booster manager and shares it
// with the booster view inside the standings. It and LeaderboardView both listen to
// onLeaderboardUpdated while enabled, and read the service afresh at each signal. A finished round
// goes from FetchRewards to a pending reward, then through the reward event to the popup, which
// claims it once.
constexpr char kTag[] = "Clan-Leaderboard";
const flow::Event kRewardEvent{"ShowLeagueReward"};
// OfferReward checks this state before it raises kRewardEvent, so the name has to be that of the
// state in which the popup is open. Otherwise each refresh of the tab could ask for the popup
// again.
constexpr char kRewardState[] = "LeagueReward";
/// The league's tour of the quests tab, over the clan screen, once the house plays a round.
const flow::Event kTourEvent{"StartClanLeagueTour"};
constexpr char kClanScreenState[] = "Clans";
/// A countdown this short ends in a fresh look at the tab.
constexpr double kResetWithin = 300;

// Empty when no clan system is registered, so callers can use the result without a check of their
// own.
std::string ClanId() {
    auto* clans = DependencyResolver::Resolve<IClanSystem>();
    return clans ? clans->ClanId() : std::string();
}

// The values go out by position: the subject first, two empty places, then the clan's id. A change
// of order would change what each place means to whoever reads the events.
void Track(const std::string& eventType, const std::string& what) {
    Fire(analytics::CustomAWSAnalytics{eventType, {what, "", "", ClanId()}, {}});
}

}  // namespace

struct SpriteLeagueIdTable {
    unsigned leagueId = 0;
    Ref<Sprite> sprite;
    FIELDS(leagueId, sprite)
};

/// The badge of each league.
class LeaderboardIconResolver : public Asset {
    ASSET(LeaderboardIconResolver, Asset, spriteTable)

public:
    /// The first badge for a league that the table lacks.
    Ref<Sprite> GetSpriteFromLeagueId(unsigned leagueId) const {
        // The search takes the first match, so of two rows with the same league id only the
        // earlier one is ever shown.
        const auto found = std::ranges::find(spriteTable, leagueId, &SpriteLeagueIdTable::leagueId);
        if (found != spriteTable.end()) return found->sprite;
        return spriteTable.empty() ? nullptr : spriteTable.front().sprite;
    }

    std::vector<SpriteLeagueIdTable> spriteTable;
};
REGISTER(LeaderboardIconResolver);

struct PromotionIconTable {
    PromotionStates state = PromotionStates::SAME;
    Ref<Sprite> icon;
    FIELDS(state, icon)
};

/// The arrow of each zone.
class PromotionIconResolver : public Asset {
    ASSET(PromotionIconResolver, Asset, icons)

public:
    Ref<Sprite> GetSpriteFromState(PromotionStates state) const {
        const auto found = std::ranges::find(icons, state, &PromotionIconTable::state);
        return found == icons.end() ? nullptr : found->icon;
    }

    // Goes through the same lookup as the views, so a row that exists but has no sprite fails here
    // just as a missing row does.
    void Check(ContentReport& report) override {
        for (const auto state :
             {PromotionStates::PROMOTE, PromotionStates::SAME, PromotionStates::DEMOTE})
            report.Require(GetSpriteFromState(state) != nullptr,
                           "every zone needs its icon: " + EnumName(state));
    }

    std::vector<PromotionIconTable> icons;
};
REGISTER(PromotionIconResolver);

struct RewardIconTable {
    std::string name;
    Ref<Sprite> sprite;
    FIELDS(name, sprite)
};

/// The two halves of an opened chest.
struct RewardOpenIconTable {
    std::string name;
    Ref<Sprite> top;
    Ref<Sprite> bottom;
    FIELDS(name, top, bottom)
};

/// The chest of each reward's name, whole and opened; the first one for a name that it lacks.
class LeagueRewardIconResolver : public Asset {
    ASSET(LeagueRewardIconResolver, Asset, iconTable, openIconTable)

public:
    Ref<Sprite> GetSpriteFromRewardName(const std::string& reward) const {
        const auto* row = FindRow(iconTable, reward);
        return row ? row->sprite : nullptr;
    }
    // Whole and opened chests come from separate tables, each with its own fallback. A name that
    // is only in iconTable gets its own whole chest but the first row's opened halves, so a new
    // reward name needs a row in both.
    Ref<Sprite> GetOpenTopSpriteFromRewardName(const std::string& reward) const {
        const auto* row = FindRow(openIconTable, reward);
        return row ? row->top : nullptr;
    }
    Ref<Sprite> GetOpenBottomSpriteFromRewardName(const std::string& reward) const {
        const auto* row = FindRow(openIconTable, reward);
        return row ? row->bottom : nullptr;
    }

    std::vector<RewardIconTable> iconTable;
    std::vector<RewardOpenIconTable> openIconTable;

private:
    // Works for both tables because each row type has a name field. Null comes back only for an
    // empty table; otherwise the pointer leads into the vector itself, and holds only while that
    // vector is left unchanged.
    template <class Row>
    static const Row* FindRow(const std::vector<Row>& rows, const std::string& reward) {
        if (rows.empty()) return nullptr;
        const auto found = std::ranges::find(rows, reward, &Row::name);
        return found == rows.end() ? &rows.front() : &*found;
    }
};
REGISTER(LeagueRewardIconResolver);

namespace {

Ref<LeaderboardIconResolver> Badges() { return Resources::Only<LeaderboardIconResolver>(); }
Ref<PromotionIconResolver> Zones() { return Resources::Only<PromotionIconResolver>(); }
Ref<LeagueRewardIconResolver> Chests() { return Resources::Only<LeagueRewardIconResolver>(); }

// Gives a localization key, not finished text. SAME shares the default branch with any state that
// is neither up nor down.
std::string ZoneTip(PromotionStates state) {
    switch (state) {
        case PromotionStates::PROMOTE: return "@LeaderboardTooltip1";
        case PromotionStates::DEMOTE: return "@LeaderboardTooltip2";
        default: return "@LeaderboardTooltip3";
    }
}

}  // namespace

/// A label that counts down by itself once it is set, and stops at zero.
class LeagueTimerView : public Component {
    COMPONENT(LeagueTimerView, Component, timerLabel, isClock)

public:
    // Can be called again at any time: the new value replaces what was left of the old countdown
    // and is drawn at once, without waiting for the next frame.
    void SetTimerFromSeconds(double seconds) {
        latest = seconds;
        Render();
    }

private:
    static constexpr double kThreshold = 1;

    void Update() override {
        // A timer that was never set has zero here too, so it leaves its label's text alone.
        if (latest <= 0) return;
        // Unscaled time keeps the countdown going at its real pace when the game's own time is
        // slowed or paused.
        latest -= Clock::UnscaledDeltaTime();
        // The text is built again only when more than a second has gone since the last drawing,
        // not in every frame. Drawn at 10.0, the label waits until latest falls below 9.0.
        if (lastUpdated - latest > kThreshold) Render();
    }

    // Remembers the drawn value first, since Update measures the next redraw from it. In clock
    // form, 7199 seconds give 7199 / 3600 = 1 hour, 119 % 60 = 59 minutes and 59 seconds, so
    // "01:59:59"; a value below zero counts as zero.
    void Render() {
        lastUpdated = latest;
        if (!isClock) return timerLabel->SetText(core::GetRemainingTime(latest));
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
    // The manager may come before or after the view is enabled. An enabled view redraws here; a
    // disabled one leaves it to OnEnable, which does nothing as long as there is no manager.
    void SetManager(std::shared_ptr<LeaderboardBoosterManager> manager) {
        booster = std::move(manager);
        if (IsEnabled()) ResetUI();
    }

    void OnEnable() override {
        UI::OnEnable();
        ResetUI();
    }

private:
    // Flames with the timer, and the purchase button, exclude each other. Price and duration are
    // read from the live settings at each call, so a change in them shows at the next redraw.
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
        // The price is read once, so the check against the balance, the log and the spending below
        // all use the same number.
        const std::uint32_t price = liveOps->_activateBoosterCostInGems;
        Log::Info(kTag, Format("[LB Active Button] ActivateBoosterCostInGems::{0}", price));
        const std::uint32_t gems = economy::Balance(economy::CurrencyTypes::PremiumCurrency);
        Log::Info(kTag, Format("[LB Active Button] userCurrency::{0}", gems));
        // Too few gems is not an error: the player is sent to the store and nothing is spent. With
        // exactly the price in hand the purchase goes on.
        if (gems < price) {
            Fire(monetization::IapOpenScreenName{"leaderboard"});
            flow::Raise(economy::kOpenStoreEvent);
            return;
        }
        {
            // The gems and the booster they buy are one step: a kill leaves both or neither.
            const persistence::Transaction purchase;
            // A refused payment leaves before OnBoosterPurchased, so the booster never starts
            // without its gems.
            if (!economy::Spend({.currencies = {economy::Gems(price)},
                                 .source = "clan",
                                 .itemPurchased = "2X_trophies"}))
                return;
            booster->OnBoosterPurchased();
        }
        // Stands after the transaction's block, so the report goes out only when the purchase is
        // complete; both early returns skip it.
        LeagueService::Me().ReportBoosterUse();
        ResetUI();
        StartRoutine(ResetWhenOver(liveOps->_boosterTimeInSeconds));
    }

    // Brings the button back when the bought time has run out, as the timer label only counts and
    // does not switch the holders. ResetUI asks the manager again, so the display follows IsActive
    // and not this wait.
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
        // Positions count from zero and the label from one: position 0 is shown as "1".
        rankLabel->SetText(std::to_string(row.position + 1));
        nameLabel->SetText(row.name);
        trophiesLabel->SetText(std::to_string(row.score));
        // A missing emblem and an empty one are treated alike: the emblem in the player's own clan
        // data stands in, and an empty string if that has none or there is no clan system.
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
    // Taken from the background at the first SetupView and not set up by hand; hasPlainBg tells
    // whether that has happened, since the sprite itself might be null.
    Ref<Sprite> plainBg;
    bool hasPlainBg = false;
};
REGISTER(LeaderboardItemView);

/// The clan's league: its badge and name, and every clan of the bucket with its zone and chest.
class LeaderboardView : public Component {
    COMPONENT(LeaderboardView, Component, leaderboardIcon, leagueNameLabel, leaderboardHolder,
              leaderboardItemGO, boosterIconView, scroll)

public:
    // Draws at once after subscribing, because a signal sent while the view was disabled did not
    // reach it.
    void OnEnable() override {
        LeagueService::Me().onLeaderboardUpdated.Add(this, &LeaderboardView::ResetUI);
        ResetUI();
    }
    void OnDisable() override {
        LeagueService::Me().onLeaderboardUpdated.Remove(this, &LeaderboardView::ResetUI);
    }

    Ref<BoosterIconView> Booster() const { return boosterIconView; }

private:
    // Badge and name are set even before the standings have arrived; without a leaderboard the
    // method stops there and leaves the rows as they are.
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
        // Surplus rows go from the end. With 30 rows and 28 clans the last two are hidden,
        // destroyed and dropped from the list; hiding them first takes them out of sight whenever
        // the destruction itself happens.
        while (rows.size() > clans.size()) {
            rows.back()->Object()->SetActive(false);
            Destroy(rows.back()->Object());
            rows.pop_back();
        }
        // Row i always shows clans[i], so the order on screen is that of the service's list. With
        // 28 rows and 30 clans, the first 28 rows are filled again, and leagueRow29 and
        // leagueRow30 are built.
        for (std::size_t i = 0; i < clans.size(); ++i) {
            if (i == rows.size()) {
                rows.push_back(leaderboardItemGO.Instantiate(leaderboardHolder));
                rows.back()->Object()->SetName(Format("leagueRow{0}", i + 1));
            }
            rows[i]->SetupView(clans[i], clans[i].id == own);
            if (clans[i].id == own) ownRow = rows[i]->Object();
        }
        // Stays empty when the player's clan is not in the bucket, and then the list keeps its
        // scroll position.
        if (ownRow) StartRoutine(ScrollTo(ownRow));
    }

    /// The player's clan in sight, once layout has placed the rows.
    Routine ScrollTo(Ref<GameObject> row) {
        co_await NextFrame();
        // The row or the scroll view may have gone during the frame's wait, for instance when a
        // new answer shortened the list, so both are checked again before use.
        if (!row || !scroll) co_return;
        // Centring needs the rows' final places, so layout is forced first; new rows might
        // otherwise be measured where they were created.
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
              inActiveClanMessage, switchHouseButton, dividerImage, leagueComingSoon)

public:
    void OnEnable() override {
        UI::OnEnable();
        // Created once and kept over later disabling and enabling, so that the tab and the booster
        // view go on sharing one manager.
        if (!booster) booster = LeaderboardBoosterManager::Create();
        leaderboardView->Booster()->SetManager(booster);
        // Subscribing comes before FetchStatus, so that even an answer given during the call is
        // heard. The ResetUI that follows shows what is already known in the meantime.
        LeagueService::Me().onLeaderboardUpdated.Add(this, &QuestsTabView::ResetUI);
        LeagueService::Me().FetchStatus(true);
        ResetUI();
    }
    void OnDisable() override {
        UI::OnDisable();
        LeagueService::Me().onLeaderboardUpdated.Remove(this, &QuestsTabView::ResetUI);
    }

private:
    /// A house outside the round may look for another: the clan screen's search.
    void OnClick(Ref<ui::UIWidget> widget) override {
        if (widget != switchHouseButton) return;
        // The tab does not know its screen, so it climbs its ancestors until one has the search
        // tab below it. Switching that toggle on is the whole action; if no ancestor has it, the
        // tap does nothing.
        for (auto at = Object()->Parent(); at; at = at->Parent()) {
            if (const auto search = at->Find("tabs/tabSearch"))
                return search->GetComponent<Toggle>()->SetIsOn(true);
        }
    }

    // Can run at any time and in any number: it works out each part's visibility from the present
    // status instead of from the last one. Live settings that are missing count as an inactive
    // league.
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
            // Set before the request, since an answer that came during the call would otherwise
            // clear the flag first and leave it stuck at true. While it is set, further refreshes
            // start no second request.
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
        // The old visibility has to be read before the line below changes it. The event is then
        // sent only when the message goes from hidden to shown, not at each refresh while it stays
        // up.
        const bool wasInactive = inActiveClanMessage->IsActive();
        inActiveClanMessage->SetActive(active && status == LeaderboardStatuses::Running &&
                                       !playing);
        if (!wasInactive && inActiveClanMessage->IsActive()) Track("clan_inactive", "");
        calculatingResultsView->SetActive(active &&
                                          status == LeaderboardStatuses::PreparingRanking);
        // Covers whatever status has no display of its own here: the two reward statuses and any
        // other besides running, ranking and scheduled.
        leaderboardEndedView->SetActive(active && status != LeaderboardStatuses::Running &&
                                        status != LeaderboardStatuses::PreparingRanking &&
                                        status != LeaderboardStatuses::NextLeaderboardScheduled);
        const bool next = active && status == LeaderboardStatuses::NextLeaderboardScheduled;
        nextLeagueTimerView->Object()->SetActive(next);
        if (next) Countdown(nextLeagueTimerView, league.NextRoundSeconds());
        currentLeagueTimerView->Object()->SetActive(playing);
        if (playing) Countdown(currentLeagueTimerView, league.CurrentRoundSeconds());
        // Started at each refresh, since a fetch may just have brought a pending reward;
        // OfferReward itself decides whether there is anything to open.
        StartRoutine(OfferReward());
    }

    void Countdown(const Ref<LeagueTimerView>& timer, double seconds) {
        timer->SetTimerFromSeconds(seconds);
        // A countdown of 240 seconds asks for a refresh when it ends, while one of 300 or more
        // only counts on the label. Zero is left out because ResetUI comes back here: a value that
        // stayed at zero would set off refresh after refresh without a pause.
        if (seconds > 0 && seconds < kResetWithin) StartRoutine(ResetAfter(seconds));
    }

    Routine ResetAfter(double seconds) {
        co_await RealSeconds(seconds);
        ResetUI();
    }

    // Waits a frame, so the events are raised outside the refresh that started it, and then reads
    // the service again instead of relying on what the refresh saw.
    Routine OfferReward() {
        co_await NextFrame();
        const auto liveOps = ClanLeaderboardLiveOps::Me();
        auto& league = LeagueService::Me();
        // Several refreshes may each have started this routine. The state check keeps a later one
        // from raising the event while the popup is already open.
        if (league.IsRewardPending() && liveOps->isActive && !flow::IsStateActive(kRewardState))
            flow::Raise(kRewardEvent);
        // The tour comes until it has been seen through, when nothing else stands over the tab.
        auto* clans = DependencyResolver::Resolve<IClanSystem>();
        if (clans && !clans->Data().isLBQuestFTUEComplete && league.IsClanParticipating() &&
            flow::IsStateActive(kClanScreenState))
            flow::Raise(kTourEvent);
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
    std::shared_ptr<LeaderboardBoosterManager> booster;
    bool fetching = false;
};
REGISTER(QuestsTabView);

/// The quests' tab of the clan screen: its badge counts the finished quests that wait for their
/// reward.
class QuestsClanTab : public ClanTab {
    COMPONENT(QuestsClanTab, ClanTab, badge, badgeText)

    void OnScreenOpened() override {
        const auto* quests = DependencyResolver::Resolve<IQuestNotificationCountResolver>();
        const unsigned count = quests ? quests->NotificationCount() : 0;
        badge->SetActive(count > 0);
        badgeText->SetText(std::to_string(count));
    }

    Ref<GameObject> badge;
    Ref<Text> badgeText;
};
REGISTER(QuestsClanTab);

/// One rank of a league's table: its zone, its chest and what is in it.
class LeagueRewardsItemView : public Component {
    COMPONENT(LeagueRewardsItemView, Component, rankLabel, promotionIcon, chestIcon, rewardsHolder,
              rewardCell)

public:
    // The entry may be null for a rank that the settings give no reward: rank and zone are still
    // shown, and the reward cells are not filled.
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
        leftButton->SetActive(false);
        Track("pop_up", "leaderboard_info");
        GenerateTabs();
        GenerateRewardsForLeagueId(LeagueService::Me().LeagueId());
    }

    void OnClick(Ref<ui::UIWidget> widget) override {
        if (widget == rightButton || widget == leftButton) return ShowPage(widget == rightButton);
        // Finds the league by the tapped widget itself, so a tap on anything that is not a tab
        // changes nothing.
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
        // Widgets and list are cleared together; an entry left in the list would point to a
        // destroyed button when the tabs are next marked.
        tabHolder->DestroyChildren();
        tabs.clear();
        const auto liveOps = ClanLeaderboardLiveOps::Me();
        // A copy, because sorting must not reorder the shared settings. A sort type that is
        // neither of the two below keeps the order in which the leagues are configured.
        std::vector<League> leagues = liveOps->leagues.leagues;
        if (liveOps->shortType == LeagueSortTypes::LowerFirst)
            std::ranges::sort(leagues, std::less{}, &League::id);
        else if (liveOps->shortType == LeagueSortTypes::HigherFirst)
            std::ranges::sort(leagues, std::greater{}, &League::id);
        for (const League& league : leagues) {
            // A league id that occurs twice gets one tab, from its first entry in the sorted
            // order. Two tabs with one id would both light up and show the same table.
            if (std::ranges::count(tabs, unsigned(league.id), &Tab::leagueId) > 0) continue;
            const Ref<ui::UIWidget> made = tabTemplate.Instantiate(tabHolder);
            made->Object()->SetName(Format("leagueTab{0}", league.id));
            // Icon and text are looked up in the built tab and skipped if the template has none,
            // so a tab may go without either.
            if (const auto icon = made->Object()->Find("caption/icon"))
                icon->GetComponent<Image>()->SetSprite(Badges()->GetSpriteFromLeagueId(league.id));
            if (const auto text = made->Object()->GetComponentInChildren<Text>())
                text->SetText(core::Localize(league.localisationid));
            tabs.push_back({league.id, made});
        }
    }

    void GenerateRewardsForLeagueId(unsigned leagueId) {
        // Every tab is set, not just the new one, which also takes the mark off the tab chosen
        // before.
        for (const Tab& tab : tabs)
            tab.button->SetSprite(tab.leagueId == leagueId ? activeTab : inActiveTab);
        rewardsHolder->DestroyChildren();
        const auto liveOps = ClanLeaderboardLiveOps::Me();
        const League* league = liveOps->GetLeagueById(int(leagueId));
        // An unknown league leaves the table empty, as the old rows are already gone by now.
        if (!league) return;
        // Ranks count from one up to and including leaderboardSize: a size of 30 builds
        // rewardRank1 to rewardRank30. Each row's zone comes from ZoneOf and its chest from the
        // live settings, so the table needs no standings.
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
    std::vector<Tab> tabs;
};
REGISTER(LeagueInfoUIView);

/// A finished round: up, the same or down, the league it leads to, and the chest of the rank,
/// which a tap collects once the chest has had its moment.
class LeaderboardRewardView : public ui::UI {
    COMPONENT(LeaderboardRewardView, UI, promotionLabel, leagueIcon, leagueName, chestIcon,
              chestOpenTopIcon, chestOpenBottomIcon, rewardsHolder, rewardCell, btnCollect,
              minimumAnimationTimer, Optional(btnAnywhere))

    void OnInitialize() override {
        auto& league = LeagueService::Me();
        const auto& outcome = league.PendingOutcome();
        // Without an outcome nothing is filled in, and AllowCollect is not started either.
        if (!outcome) return;
        const auto liveOps = ClanLeaderboardLiveOps::Me();
        const LeagueReport& report = outcome->report;
        promotionLabel->SetText(
            core::Localize(league.State() == PromotionStates::PROMOTE  ? "LeaguePromoted"
                           : league.State() == PromotionStates::DEMOTE ? "LeagueDemoted"
                                                                       : "LeagueStayed"));
        // Badge and name are those of the league the clan goes to, while the chest below is looked
        // up with the league it has just played in. Swapping the two ids would show the wrong
        // chest after a promotion or demotion.
        leagueIcon->SetSprite(Badges()->GetSpriteFromLeagueId(unsigned(report.nextLeagueId)));
        const League* next = liveOps->GetLeagueById(report.nextLeagueId);
        // A next league that is not in the settings leaves the name empty instead of stopping the
        // popup.
        leagueName->SetText(next ? core::Localize(next->localisationid) : std::string());
        const LeagueRewardEntry* entry =
            liveOps->GetRewardEntryOfRankForLeague(report.currentLeagueId, report.rank);
        const std::string chest = entry ? entry->chestId : "";
        chestIcon->SetSprite(Chests()->GetSpriteFromRewardName(chest));
        chestOpenTopIcon->SetSprite(Chests()->GetOpenTopSpriteFromRewardName(chest));
        chestOpenBottomIcon->SetSprite(Chests()->GetOpenBottomSpriteFromRewardName(chest));
        if (entry) FillRewards(rewardsHolder, rewardCell, entry->reward);
        btnCollect->SetActive(false);
        StartRoutine(AllowCollect());
    }

    // The button's visibility is also the permission to collect: OnClick refuses every tap until
    // this routine has shown it.
    Routine AllowCollect() {
        co_await RealSeconds(minimumAnimationTimer);
        btnCollect->SetActive(true);
    }

    void OnClick(Ref<ui::UIWidget> widget) override {
        // btnAnywhere is optional, so it is tested before the comparison; otherwise a null widget
        // could match a missing button.
        const bool isCollectTap = widget == btnCollect || (btnAnywhere && widget == btnAnywhere);
        // The test on btnCollect holds for btnAnywhere as well, so a tap elsewhere cannot cut the
        // wait short.
        if (!isCollectTap || collected || !btnCollect->Object()->IsActive()) return;
        // Set before the claim, so a second tap while the popup is closing cannot claim again.
        collected = true;
        const bool paid = LeagueService::Me().ClaimPendingReward();
        // The popup closes whether or not the claim paid. The collect event comes after the pop,
        // and only for a paid reward.
        flow::Pop();
        if (paid) flow::Raise(economy::kAutoCollectRewardsEvent);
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
    // Seconds from the popup's start until collecting is allowed; 5 is the default.
    float minimumAnimationTimer = 5;
    bool collected = false;
};
REGISTER(LeaderboardRewardView);

}  // namespace corvane::clans::league
