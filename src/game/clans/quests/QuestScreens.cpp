// The quests tab of the clan screen: its rows, the skip popup, and the strip after a won level.

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/analytics/public/AnalyticsSignals.h"
#include "game/analytics/public/Whereabouts.h"
#include "game/clans/league/TrophyReports.h"
#include "game/clans/public/ClanEventSignals.h"
#include "game/clans/public/ClanLeaderboard.h"
#include "game/clans/public/ClanLiveOpsData.h"
#include "game/clans/quests/QuestManager.h"
#include "game/clans/quests/QuestScreens.h"
#include "game/clans/screens/ClanLooks.h"
#include "game/core/economy/EconomyEvents.h"
#include "game/core/level/LevelSignals.h"
#include "game/core/localization/Localize.h"
#include "game/core/monetization/AdSignals.h"
#include "game/core/states/BackButtonManager.h"
#include "game/core/states/StateEvent.h"
#include "game/core/states/StateManager.h"
#include "game/core/ui/UI.h"
#include "game/economy/public/CurrentReward.h"
#include "game/economy/public/Grant.h"
#include "game/flow/public/DeepLinks.h"
#include "game/level/public/LevelWonStep.h"
#include "game/persistence/economy/RewardCatalogue.h"
#include "game/persistence/economy/RewardLooks.h"
#include "game/persistence/economy/RewardSignals.h"
#include "game/persistence/economy/Wallet.h"

namespace corvane::clans::quests {

// Shows the day's quests as rows and lets the player follow, claim or skip each one, then shows
// after a won level how far the quests moved. The views read quest data by id through
// QuestDataResolver and keep just enough to handle a press. A press on a row and a paid skip both
// end in Claim, which pays the reward and marks the quest inside one economy::Run. Once every
// active quest is claimed, the next set is fetched at once, and newQuestsFetched records that the
// rows still have to catch up. The strip works apart from this: it takes its entries from
// QuestProgressMonitor and empties it.
REGISTER(QuestIconSpriteResolver);
REGISTER(QuestActionButtonResolver);

namespace {

constexpr char kTag[] = "Quests";
const flow::Event kStripEvent{"ShowClanQuestProgress"};

QuestDataResolver& Quests() { return QuestDataResolver::Me(); }

/// One claim: its goods, the booster's extra trophies and its mark, as one.
void Claim(const Component& from, int questId, int difficulty) {
    auto& quests = Quests();
    const std::string rewardId = quests.GetRewardIdForQuestId(questId, difficulty);
    const int trophies = quests.GetTrophiesRewardForQuestId(questId, difficulty);
    const int coins = quests.GetCoinRewardForQuestId(questId, difficulty);
    const auto* booster = DependencyResolver::Resolve<ITrophyMultiplierResolver>();
    // The cast drops the fraction: 10 trophies at a multiplier of 1.25 give 12.5, so 12. Without a
    // resolver boosted equals trophies, and no extra is paid.
    const int boosted = booster ? int(float(trophies) * booster->Multiplier()) : trophies;
    const auto* entry = QuestsPlayfabData::GetQuestProgressData(questId);
    // The name is empty when the quest has no progress entry. The extra's claim then stays empty
    // too, instead of becoming a bare " boosted".
    const std::string claim = entry ? entry->ClaimName() : "";
    economy::Run(
        {.name = "clan_quest",
         .Execute =
             [&] {
                 // Execute and Tell capture by reference, so they may run only while Claim's
                 // locals are alive. Report copies what it needs and does not depend on them.
                 economy::ClaimRewards({.rewardId = rewardId,
                                        .source = kQuestRewardSource,
                                        .subSource = "clan_quest",
                                        .claim = claim});
                 // The booster's extra is a claim of its own: it reaches the services apart.
                 if (boosted > trophies) {
                     // Pays just the difference, 2 trophies when 10 were boosted to 12. A
                     // multiplier of 1 or less adds nothing.
                     TrophyRewardHandler::Me().CollectTrophies(
                         boosted - trophies, claim.empty() ? claim : claim + " boosted");
                 }
                 // The mark belongs in the same step as the goods, so that neither is kept without
                 // the other.
                 quests.SetRewardClaimedForQuestId(questId);
                 QuestsPlayfabData::IncrementQuestCompletedCount();
                 CountWonInClan(rewardId);
                 if (auto* clans = DependencyResolver::Resolve<IClanSystem>()) {
                     // The first claim in a clan in this run starts its quests for analytics.
                     auto& record = QuestsPlayfabData::Me();
                     // Just the last clan is remembered: further claims in the same clan send
                     // nothing, while a claim after a change of clan sends the event again, even
                     // on a return to an earlier clan.
                     if (clans->ClanId() != record.ClanIdAgainstLastQuest) {
                         record.ClanIdAgainstLastQuest = clans->ClanId();
                         const auto here = analytics::Whereabouts::Current();
                         Fire(analytics::CustomAWSAnalytics{
                             "clan_quest_start",
                             {},
                             {double(questId), double(here.WorldId()), double(here.RestaurantId()),
                              double(here.level)}});
                     }
                 }
             },
         .Tell =
             [&] {
                 // Sends one click for each entry of the reward, so a reward of three entries
                 // sends three equal events and an empty one sends none.
                 for (std::size_t i = 0; i < economy::RewardsOf(rewardId).size(); ++i) {
                     Fire(analytics::ButtonClickValues{{"clan", "clan_quest_reward"}, {}});
                 }
                 // Coins and trophies are the quest's own amounts; the booster's extra is not in
                 // this signal.
                 Fire(ClanQuestCompletedSignal{"clan_quest_play", questId, coins, trophies,
                                               QuestsPlayfabData::NumberOfQuestsCompleted()});
             },
         .Report =
             [screen = Ref<GameObject>(from.Object()), rewardId, questId] {
                 // The screen is held as a Ref and tested before use, because it may be gone by
                 // the time the report runs. The log line is written either way.
                 Log::Info(kTag, Format("[Quests] Quest {0} claimed for {1}", questId, rewardId));
                 if (screen) flow::Raise(*screen->GetTransform(), economy::kShowRewardsEvent);
             }});
}

// An empty list counts as all claimed, because all_of is true for an empty range.
bool AreAllActiveQuestsClaimed() {
    return std::ranges::all_of(Quests().GetActiveQuestIds(),
                               [](int id) { return Quests().IsClaimed(id); });
}

/// Between a won level and its win screen, when the level moved a quest.
const level::LevelWonStep strip("ClanQuestProgress", [] {
    auto* clans = DependencyResolver::Resolve<IClanSystem>();
    // Any one of these is enough to leave the strip out: no clan system, no clan, no running quest
    // period, or no quest moved by the level. The clan pointer is tested first because the next
    // test uses it.
    if (!clans || !clans->IsInClan() || !IsQuestPeriodRunning() ||
        QuestProgressMonitor::Me().ProgressedQuests().empty())
        return false;
    // The entries stay in the monitor here; the strip's view takes and clears them when it plays.
    return flow::Raise(level::kLevelWonStepsState, kStripEvent);
});

}  // namespace

// The first entry of that name wins, and an unknown name gives a null sprite.
Ref<Sprite> QuestIconSpriteResolver::GetSpriteForName(const std::string& iconName) const {
    const auto found = std::ranges::find(questsIconData, iconName, &QuestIconData::Name);
    return found == questsIconData.end() ? nullptr : found->Sprite;
}

Ref<Sprite> QuestActionButtonResolver::GetSpriteForState(QuestActionButtonState state) const {
    const auto found = std::ranges::find(spriteMapping, state, &StateSpriteDataMapping::state);
    return found == spriteMapping.end() ? nullptr : found->sprite;
}

// The mapped text is passed both as the key and as the fallback, so it is what shows when no
// translation is found. A state without a mapping gives an empty string.
std::string QuestActionButtonResolver::GetTextForState(QuestActionButtonState state) const {
    const auto found = std::ranges::find(textMapping, state, &StateTextDataMapping::state);
    return found == textMapping.end() ? std::string() : LocalizeOr(found->text, found->text);
}

/// One quest: its icon, text, progress, rewards, skip and action.
class QuestsItemView : public ui::UI {
    COMPONENT(QuestsItemView, UI, icon, descriptionText, targetSlider, targetText, rewardsHolder,
              rewardsItemViewGO, skipIcon, skipPriceText, actionButton, actionButtonText,
              claimedMark, buttonResolver, iconResolver)

public:
    // Serves new rows and also rows that take over a new quest, so it must set again everything
    // that MarkQuestAsClaimed changes.
    void SetupView(int questId, int difficulty) {
        auto& quests = Quests();
        id = questId;
        const int progress = quests.GetProgressForQuestId(questId);
        // Must be set before ShowProgress, which reads the field both for the text and for the
        // slider.
        target = quests.GetTargetForQuestId(questId, difficulty);
        const bool claimed = quests.IsClaimed(questId);
        // The claimed mark is tested first, since a claimed quest may have full progress too. With
        // a target of 5, progress 3 gives GO, and 5 or 7 gives CLAIM.
        buttonState = claimed             ? QuestActionButtonState::CLAIMED
                      : progress < target ? QuestActionButtonState::GO
                                          : QuestActionButtonState::CLAIM;
        icon->SetSprite(iconResolver->GetSpriteForName(quests.GetIconNameForQuestId(questId)));
        // Progress may run past the target: 7 of 5 shows as 5/5.
        ShowProgress(std::min(progress, target));
        FillRewards(rewardsHolder, rewardsItemViewGO,
                    quests.GetRewardIdForQuestId(questId, difficulty));
        // A skip is offered only while the quest is unfinished; a finished one can be claimed
        // without gems.
        skipIcon->SetActive(buttonState == QuestActionButtonState::GO);
        const auto settings = ClanLiveOpsData::Me();
        // Missing settings or a negative price show as 0. DiscardQuestPopupView::GemsToSkip works
        // out the price that is charged by the same rule, so the two must change together.
        skipPriceText->SetText(
            std::to_string(settings ? std::max(settings->gemsToSkipQuest, 0) : 0));
        actionButton->SetSprite(buttonResolver->GetSpriteForState(buttonState));
        actionButtonText->SetText(buttonResolver->GetTextForState(buttonState));
        actionButton->SetState(claimed ? ui::WidgetState::NOT_INTERACTIVE
                                       : ui::WidgetState::INTERACTIVE);
        claimedMark->SetActive(claimed);
        descriptionText->SetText(quests.GetDescriptionForQuestId(questId));
    }

    // Changes the row without asking the quest data, because QuestsView calls it before the claim
    // is made. Setting buttonState to CLAIMED makes OnClick ignore further presses of the action
    // button.
    void MarkQuestAsClaimed() {
        ShowProgress(target);
        skipIcon->SetActive(false);
        buttonState = QuestActionButtonState::CLAIMED;
        actionButton->SetSprite(buttonResolver->GetSpriteForState(buttonState));
        actionButtonText->SetText(buttonResolver->GetTextForState(buttonState));
        claimedMark->SetActive(true);
    }

    int id = 0;
    int target = 0;
    // NONE until SetupView has run; OnClick passes on no action press in that state.
    QuestActionButtonState buttonState = QuestActionButtonState::NONE;
    Event<Ref<QuestsItemView>, bool> pressed;  ///< true for the skip

private:
    void ShowProgress(int shown) {
        targetText->SetText(Format("{0}/{1}", shown, target));
        targetSlider->SetRange(0, 10);
        // The slider runs from 0 to 10 whatever the target is: 3 of 5 gives 6. A target of 0 would
        // divide by zero, so it shows an empty bar.
        targetSlider->SetValue(target > 0 ? float(shown) / float(target) * 10 : 0);
    }

    void OnClick(Ref<ui::UIWidget> widget) override {
        // No state is tested for the skip, because SetupView shows its icon in the GO state alone
        // and MarkQuestAsClaimed hides it.
        if (widget == skipIcon) return pressed.Invoke(this, true);
        if (widget == actionButton && (buttonState == QuestActionButtonState::GO ||
                                       buttonState == QuestActionButtonState::CLAIM))
            pressed.Invoke(this, false);
    }

    Ref<Image> icon;
    Ref<Text> descriptionText;
    Ref<Slider> targetSlider;
    Ref<Text> targetText;
    Ref<GameObject> rewardsHolder;
    Template<Component> rewardsItemViewGO;
    Ref<ui::UIWidget> skipIcon;
    Ref<Text> skipPriceText;
    Ref<ui::UIWidget> actionButton;
    Ref<Text> actionButtonText;
    Ref<GameObject> claimedMark;
    Ref<QuestActionButtonResolver> buttonResolver;
    Ref<QuestIconSpriteResolver> iconResolver;
};
REGISTER(QuestsItemView);

/// Completes and claims a quest for gems.
class DiscardQuestPopupView : public ui::UI {
    COMPONENT(DiscardQuestPopupView, UI, icon, descriptionText, targetText, rewardsHolder,
              rewardsItemViewGO, gemsCostText, discardButton, closeButton, iconResolver)

public:
    void SetupView(int questId) {
        auto& quests = Quests();
        // Discard later works on this id, so the popup must be set up before its button can be
        // pressed.
        id = questId;
        const int difficulty = quests.GetDifficultyForActiveQuest(questId);
        icon->SetSprite(iconResolver->GetSpriteForName(quests.GetIconNameForQuestId(questId)));
        descriptionText->SetText(quests.GetDescriptionForQuestId(questId));
        targetText->SetText(Format("{0}/{1}", quests.GetProgressForQuestId(questId),
                                   quests.GetTargetForQuestId(questId, difficulty)));
        FillRewards(rewardsHolder, rewardsItemViewGO,
                    quests.GetRewardIdForQuestId(questId, difficulty));
        gemsCostText->SetText(std::to_string(GemsToSkip()));
        Object()->SetActive(true);
        // The clan screen's own close would leave the popup's question open behind it.
        clanCloseButton = ClanCloseButton();
        // CloseView shows the button again, so every way out of the popup has to go through it.
        if (clanCloseButton) clanCloseButton->SetActive(false);
    }

    static int GemsToSkip() {
        const auto settings = ClanLiveOpsData::Me();
        // The lower bound of 0 matters to Discard, which casts the price to an unsigned number: -1
        // would become 4294967295 gems.
        return settings ? std::max(settings->gemsToSkipQuest, 0) : 0;
    }

    bool IsOpen() const { return Object()->IsActive(); }
    void CloseView() {
        Object()->SetActive(false);
        if (clanCloseButton) clanCloseButton->SetActive(true);
    }

    Event<> skipped;

private:
    int id = 0;
    // Null until the popup is first set up, and also when no ancestor has the button; both uses
    // test for that.
    Ref<GameObject> clanCloseButton;

    // Climbs from the popup's parent and takes the first ancestor under which the path exists. The
    // path must match the object names of the clan screen, or the button stays visible.
    Ref<GameObject> ClanCloseButton() const {
        for (auto at = Object()->Parent(); at; at = at->Parent()) {
            if (const auto found = at->Find("stage/panel/btnClose")) return found;
        }
        return {};
    }

    void OnClick(Ref<ui::UIWidget> widget) override {
        if (widget == closeButton) return CloseView();
        if (widget == discardButton) Discard();
    }

    void OpenIAPStore() {
        Fire(monetization::IapOpenScreenName{"clan"});
        flow::Raise(*this, economy::kOpenStoreEvent);
    }

    /// The gems, the quest's completion and its claim are one: a kill pays for it once.
    void Discard() {
        const int questId = id;
        // Worked out once, so the sum charged and the sum added to the clan's total are the same.
        const economy::Currency price = economy::Gems(std::uint32_t(GemsToSkip()));
        auto* clans = DependencyResolver::Resolve<IClanSystem>();
        // The store is not opened by the purchase itself, because OpenIAPStore has to send the
        // screen name before it raises the store event.
        const economy::GrantResult made =
            economy::Run({.name = "clan_quest_skip",
                          .price = {.currencies = {price},
                                    .source = "clan",
                                    .itemPurchased = "discard_clan_quest",
                                    .openStoreOnFailure = false},
                          .Execute = [&] {
                              if (clans) {
                                  clans->Data().TotalGemsSunkToDiscardQuest += int(price.count);
                                  clans->SaveData();
                              }
                              // Read before DiscardQuest changes the quest, and then used for both
                              // calls, so the reward claimed is the one of the difficulty that was
                              // skipped.
                              const int difficulty = Quests().GetDifficultyForActiveQuest(questId);
                              Quests().DiscardQuest(questId, difficulty);
                              // Claim starts an economy::Run of its own inside this step, after
                              // DiscardQuest has completed the quest.
                              Claim(*this, questId, difficulty);
                          }});
        // Too few gems lead to the store, and skipped is not fired, so the rows stay as they are.
        if (made == economy::GrantResult::Short) return OpenIAPStore();  // the popup stays
        CloseView();
        skipped.Invoke();
    }

    Ref<Image> icon;
    Ref<Text> descriptionText;
    Ref<Text> targetText;
    Ref<GameObject> rewardsHolder;
    Template<Component> rewardsItemViewGO;
    Ref<Text> gemsCostText;
    Ref<ui::UIWidget> discardButton;
    Ref<ui::UIWidget> closeButton;
    Ref<QuestIconSpriteResolver> iconResolver;
};
REGISTER(DiscardQuestPopupView);

/// The day's quests, one row each.
class QuestsView : public ui::UI {
    COMPONENT(QuestsView, UI, content, itemTemplate, discardPopup, emptyText,
              questRefreshAnimationDelay, delayBetweenQuestRefereshAnimation,
              newQuestAnimationTrigger)

public:
    void Start() override { discardPopup->skipped.Add(this, &QuestsView::OnSkipped); }

    void OnEnable() override {
        // Has to come before the rows are built, since they ask the manager's quests. It starts
        // the quests once a run, so enabling the tab again does not restart them.
        QuestManager::Me().TryStart();
        Subscribe<economy::RewardCollectedSignal>([this](const auto&) {
            // Usually a collected reward just refreshes the rows. When a new set is waiting, the
            // old rows are kept so that the animation can replace them one by one; a disabled view
            // leaves that to its next OnEnable.
            if (!newQuestsFetched) return Rebuild();
            if (IsEnabled()) StartNewQuests();
        });
        // The back key closes the skip popup before anything else.
        flow::BackButtonManager::AddSelfBackButtonHandler(this, {this, [this] {
                                                                     // Returning false leaves the key to other handlers;
                                                                     // true means that closing the popup has used it up.
                                                                     if (!WillSwallowBackKey())
                                                                         return false;
                                                                     HandleBackButton();
                                                                     return true;
                                                                 }});
        // Back from the reward popup that gave the set's last reward: the claimed rows stay
        // until the next set comes in.
        if (newQuestsFetched && !rows.empty()) return StartNewQuests();
        // With no new set waiting, or no old rows to animate, the rows are built from the data
        // directly.
        Rebuild();
    }

    /// The back key closes the skip popup first.
    bool WillSwallowBackKey() const { return discardPopup->IsOpen(); }
    void HandleBackButton() { discardPopup->CloseView(); }

private:
    void Rebuild() {
        if (!IsEnabled()) return;
        // The exchange empties rows before the old ones are destroyed, so the list holds just the
        // new rows afterwards.
        for (const auto& row : std::exchange(rows, {})) {
            if (!row) continue;
            // Hidden before it is destroyed, so that it cannot show beside the new rows even if
            // the object goes a little later.
            row->Object()->SetActive(false);
            Destroy(row->Object());
        }
        const auto ids = Quests().GetActiveQuestIds();
        emptyText->SetActive(ids.empty());
        // The slots given by the settings cap the rows: 5 ids with 3 slots make 3 rows.
        for (std::size_t i = 0; i < ids.size() && int(i) < Quests().GetActiveQuestCount(); ++i) {
            const Ref<QuestsItemView> row = itemTemplate.Instantiate(content);
            row->Object()->SetName(Format("quest{0}", i + 1));
            row->SetupView(ids[i], Quests().GetDifficultyForActiveQuest(ids[i]));
            row->pressed.Add(this, &QuestsView::OnRowPressed);
            rows.push_back(row);
        }
    }

    void OnRowPressed(Ref<QuestsItemView> row, bool isSkip) {
        // Copied before the claim, because a collected reward can rebuild the rows and destroy
        // this one.
        const int id = row->id;
        if (isSkip) return discardPopup->SetupView(id);
        if (row->buttonState == QuestActionButtonState::GO) {
            // Fetched before the clan screen is asked to close, so the navigation needs nothing
            // more from the quest data.
            const std::string link = Quests().GetDeeplinkForQuestId(id);
            flow::Raise(*this, flow::kWorldMapEvent);  // the clan screen closes first
            flow::NavigateTo(link);
            return;
        }
        // Marked ahead of the claim, so that a second press finds the row already CLAIMED.
        row->MarkQuestAsClaimed();
        Claim(*this, id, Quests().GetDifficultyForActiveQuest(id));
        // Must follow Claim, which sets the mark that this check reads.
        FetchNewQuestsIfAllClaimed();
    }

    // The popup never touches the row behind it, so the rebuild is what brings the skipped quest's
    // row up to date.
    void OnSkipped() {
        FetchNewQuestsIfAllClaimed();
        Rebuild();
    }

    /// The day's set is done: the next comes in, and shows once the reward popup has given.
    void FetchNewQuestsIfAllClaimed() {
        if (!AreAllActiveQuestsClaimed()) return;
        Quests().FetchNewQuests();
        // From here the data holds the new set while the rows may still show the old one. The flag
        // makes the next collected reward or OnEnable start the animation.
        newQuestsFetched = true;
    }

    void StartNewQuests() {
        // Several signals may arrive for one set; stopping the earlier routine keeps two of them
        // from filling the same rows.
        refresh.Stop();
        refresh = StartRoutine(ShowNewQuests());
    }

    /// Row after row, each with its animation, takes its new quest.
    Routine ShowNewQuests() {
        co_await Seconds(questRefreshAnimationDelay);
        // Cleared only after the delay. Until then another collected reward starts the routine
        // afresh instead of rebuilding the rows at once.
        newQuestsFetched = false;
        const auto ids = Quests().GetActiveQuestIds();
        std::erase_if(rows, [](const auto& row) { return !row; });
        // Rows and ids are paired by index, so their counts must match. With 3 rows and 4 ids the
        // rows are rebuilt without animation.
        if (rows.size() != ids.size()) {
            Rebuild();
            co_return;
        }
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const auto animator = rows[i]->Object()->GetComponent<Animator>();
            if (animator && animator->HasState(newQuestAnimationTrigger)) {
                animator->Play(newQuestAnimationTrigger);
                // The pause lies between the start of the animation and the change of content, so
                // the old quest stays visible for its first part. With the default delays, three
                // animated rows change 2.1, 2.6 and 3.1 seconds after the start.
                co_await Seconds(delayBetweenQuestRefereshAnimation);
            }
            // A row without the animator or the named state changes at once, with no pause.
            rows[i]->SetupView(ids[i], Quests().GetDifficultyForActiveQuest(ids[i]));
        }
    }

    Ref<GameObject> content;
    Template<QuestsItemView> itemTemplate;
    Ref<DiscardQuestPopupView> discardPopup;
    Ref<GameObject> emptyText;
    float questRefreshAnimationDelay = 1.6f;
    float delayBetweenQuestRefereshAnimation = 0.5f;
    std::string newQuestAnimationTrigger = "NewQuest";
    // An entry can turn null when its object is destroyed elsewhere, which is why Rebuild and
    // ShowNewQuests both test for it.
    std::vector<Ref<QuestsItemView>> rows;
    bool newQuestsFetched = false;
    RoutineHandle refresh;
};
REGISTER(QuestsView);

/// Shows each quest that the level moved, one after another, then lets the win screen come.
class LevelWinQuestProgressView : public ui::UI {
    COMPONENT(LevelWinQuestProgressView, UI, image, descriptionText, progressText, progressSlider,
              iconResolver, progressShowTimePerQuest, Optional(animator), introTrigger,
              outroTrigger)

    void OnEnable() override { StartRoutine(Play()); }

    /// Each quest comes in, stays a while and goes, and the next follows.
    Routine Play() {
        // This has to be a copy: Reset clears the monitor's own list on the next line, while the
        // routine goes on reading the entries across its waits.
        const auto entries = QuestProgressMonitor::Me().ProgressedQuests();
        // Cleared at the start, so the next won level shows only what it moved itself.
        QuestProgressMonitor::Me().Reset();
        for (const QuestProgressedData& entry : entries) {
            // A gain past the goal is capped: 12 of 10 shows as 10/10.
            const int shown = std::min(entry.totalProgress, entry.max);
            image->SetSprite(iconResolver->GetSpriteForName(entry.iconId));
            descriptionText->SetText(entry.description);
            progressText->SetText(Format("{0}/{1}", shown, entry.max));
            // The range ends at 1 at least, so a max of 0 does not give the slider an empty range.
            progressSlider->SetRange(0, float(std::max(entry.max, 1)));
            progressSlider->SetValue(float(shown));
            if (animator) co_await animator->Play(introTrigger);
            // Without an animator the quest still stays for this time, and the next one then
            // replaces it directly.
            co_await Seconds(progressShowTimePerQuest);
            if (animator) co_await animator->Play(outroTrigger);
        }
        // Reached after the last quest, or at once when there are no entries, so an empty strip
        // does not hold up the win screen.
        flow::Close(*this);
    }

    Ref<Image> image;
    Ref<Text> descriptionText;
    Ref<Text> progressText;
    Ref<Slider> progressSlider;
    Ref<QuestIconSpriteResolver> iconResolver;
    float progressShowTimePerQuest = 1.6f;
    // Declared optional above, so it may be null and is tested before each use.
    Ref<Animator> animator;
    std::string introTrigger = "Intro";
    std::string outroTrigger = "Outro";
};
REGISTER(LevelWinQuestProgressView);

}  // namespace corvane::clans::quests
