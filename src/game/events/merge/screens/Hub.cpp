// The event's hub: its time, the next level, the milestone track, the sticker row and the way to
// the sticker book.

#include <algorithm>

#include "engine/render/DrawGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "game/core/localization/Localize.h"
#include "game/core/network/NetworkUtility.h"
#include "game/core/time/TimeText.h"
#include "game/core/time/Timer.h"
#include "game/core/ui/SoundChannel.h"
#include "game/economy/public/Grant.h"
#include "game/events/merge/adapter/MergeEventAdapter.h"
#include "game/events/merge/adapter/Screens.h"
#include "game/events/merge/public/MergeEventSignals.h"
#include "game/events/merge/screens/RewardTiles.h"
#include "game/events/merge/screens/ScreenLesson.h"
#include "game/persistence/Record.h"

namespace corvane::merge {

namespace {

MergeEventAdapter& Adapter() { return MergeEventAdapter::Me(); }
bool IsOnline() { return core::NetworkUtility::IsInternetConnection(); }

/// The steps of the guide on the hub: the one that points at Play comes after the icon's, the one
/// at the book after the track's word.
constexpr int kPlayButtonStepsDone = 1;
constexpr int kTrackStepsDone = 3;
constexpr int kScrapbookButtonStepsDone = 4;

/// The opening move of the track and the sticker row.
constexpr float kOpeningScrollSeconds = 0.5f;
/// The count's run along the track when no speed fits the tokens.
constexpr float kDefaultBarSeconds = 1;

// A row of the table that gives the count's run its length: from a gain of `diff` tokens on, the
// run takes `duration` seconds.
struct SpeedInfo {
    int diff = 0;
    float duration = 0;
    FIELDS(diff, duration)
};

/// The owned stickers that the book has shown, by event: each plays its unlock only once.
const persistence::Record<std::map<int, std::vector<int>>> stickersSeenRecord{"MergeStickersSeen"};

}  // namespace

class EventHubDashboardView : public UIView {
    COMPONENT(EventHubDashboardView, UIView, txtTitle, txtTimerText, btnPlay, btnPlayText, btnInfo,
              btnScrapbook, btnScrapbookCta, energyGroup, txtEnergy, txtToken, tooltipPlayButton,
              tooltipText, stickerRewardParent, milestoneRewardParent, stickerScrollRect,
              milestoneScrollRect, delayOnLaunchAtScroll, delayUpdateTokenAfterGamePlay,
              fastScrollTimeForSticker, fastScrollTimeForMilestone, scrollSpeedInfos)

public:
    /// Whether the sticker of that id waits to be claimed; claims it with its milestone twin.
    bool OnStickerClaimButtonClicked(int stickerId) {
        MergeEvent* current = Adapter().CurrentEvent();
        if (!current || current->GetStickerStatus(stickerId) != RewardStatus::Unclaimed)
            return false;
        // A claim from the sticker row also plays on the sticker's twin on the track. A twin that
        // already counts as claimed is left alone, so its animation does not play twice.
        if (const auto tile = Track(stickerId); tile && tile->Status != RewardStatus::Claimed) {
            tile->RunClaimAnimation();
        }
        // The mark on the book button shows at once, and `isNewItemAdded` is saved with the claim
        // so that the mark is there again the next time the hub is built.
        btnScrapbookCta->SetActive(true);
        current->CollectSpecialReward(stickerId, RewardStatus::Claimed);
        current->isNewItemAdded = true;
        Adapter().SaveProgression(false);
        return true;
    }

    // The track holds milestones and stickers alike, so the id may belong to either. The claim is
    // refused when neither of them is waiting under that id.
    bool OnMilestoneClaimButtonClicked(int rewardId) {
        auto& adapter = Adapter();
        MergeEvent* current = adapter.CurrentEvent();
        if (!current) return false;
        const bool isMilestone = current->GetMilestoneStatus(rewardId) == RewardStatus::Unclaimed;
        if (!isMilestone && current->GetStickerStatus(rewardId) != RewardStatus::Unclaimed) {
            return false;
        }
        const auto tile = Track(rewardId);
        // The reward and the mark that it was given are saved as one; the tile then flies it to
        // the counters over the hub.
        economy::Run({.name = "merge_hub_reward", .Execute = [&] {
                          // The nested claim checks the status itself, updates the record and
                          // animates the tile on the track. What remains here is to bring the tile
                          // in the sticker row into sight and animate it.
                          if (const auto sticker = Sticker(rewardId);
                              sticker && OnStickerClaimButtonClicked(rewardId)) {
                              ScrollSticker(rewardId);
                              sticker->RunClaimAnimation();
                          }
                          if (isMilestone) adapter.EventData().CollectMilestone(rewardId);
                          adapter.SaveProgression(false);
                          TrackUiButtonClick("merge_event_claim", "merge_event_hub");
                          // Stays null for a sticker, so `HandleReward` below pays out milestones
                          // and not stickers.
                          const MilestoneReward* reward =
                              isMilestone ? Milestone(rewardId) : nullptr;
                          if (tile && !tile->isSticker && reward) adapter.HandleReward(*reward);
                      }});
        Fire<TreasuryUpdated>();
        // The pause lets the claim be seen before the end flow can take over, should no locked
        // reward be left.
        checkCompleted = After(2, {this, &EventHubDashboardView::CheckForEventCompleted});
        return true;
    }

protected:
    void OnInitialize() override {
        UIView::OnInitialize();
        // The hub on show is where the end is seen; the map need not bring it.
        Adapter().ShouldAutoPopup = false;
        PlaySound();
    }

    void UpdateView() override {
        const MergeEvent* current = Adapter().CurrentEvent();
        const EventMeta* meta = Adapter().CurrentEventMeta();
        // The methods below use the current event without checking it, so this check has to stay
        // ahead of them.
        if (!current || !meta) return;
        if (const auto holder = Adapter().EventAssets()) txtTitle->SetText(holder->Title());
        // The tiles are first built as they stood before the level just played. With 120 tokens of
        // which 30 were just earned, rewards up to 90 open here without a show, and `UpdateToken`
        // then opens the rest while the bar runs.
        Adapter().UnlockReached(PreLevelTokens());
        PrepareStickers(*meta);
        PrepareMilestone(*meta);
        UpdateLevelButton();
        energyGroup->SetActive(Adapter().EnergySystemLiveOpsInfo().isActive);
        RefreshCounters();
        btnScrapbookCta->SetActive(current->isNewItemAdded);
        // Has to come last: it needs the tiles, and it resets the score from which
        // `PreLevelTokens` works out the state before the level.
        UpdateToken(Adapter().LevelScoreInfo().tokenEarned);
    }

    void OnEnable() override {
        // The energy that came back since the record was read is counted before the hub shows
        // it, and what comes back while it is open shows as it comes.
        if (auto* energy = Adapter().EnergySystem())
            energy->CountChangedEvent.Add(this, &EventHubDashboardView::RefreshCounters);
        UIView::OnEnable();
        Subscribe(&EventHubDashboardView::OnTryNextFtue);
    }

    void OnDisable() override {
        if (auto* energy = Adapter().EnergySystem()) energy->CountChangedEvent.RemoveAll(this);
        UIView::OnDisable();
    }

    void OnActivate() override {
        UIView::OnActivate();
        RefreshCounters();
        // Sets `isEventActive`, which the next line reads. For an event already over it has run
        // the end flow, and that line then does nothing more.
        StartTimer();
        // A step of the guide goes first; the check for a completed event waits for an activation
        // that has no step to show.
        if (isEventActive && !TryAndNextFtue()) CheckForEventCompleted();
    }

    void OnDeactivate() override {
        UIView::OnDeactivate();
        lesson.Hide();
        // The countdown does not run while the hub is covered. `OnActivate` schedules it anew and
        // notices an end that passed in the meantime.
        StopTimer();
    }

    void OnDestroy() override {
        // The timer service holds callbacks into this view, so none may stay scheduled past this
        // point. Stopping twice does no harm.
        StopTimer();
        UIView::OnDestroy();
    }

    void OnCloseButtonClick() override {
        // The hub cannot be closed while the guide runs.
        if (Adapter().EventData().isFtueRunning) return;
        TrackUiButtonClick("merge_event_close", "merge_event_hub");
        Fire<CloseEventSignal>();
    }

    void OnButton(Ref<ui::UIWidget> widget) override {
        if (widget == btnPlay) return OnPlayButtonClick();
        if (widget == btnInfo) return ShowDialog(EventScreen::EventInfo);
        if (widget == btnScrapbook) return OnScrapbookButtonClick();
        if (widget == energyGroup) return ShowDialog(EventScreen::EnergyPurchase);
    }

private:
    // Runs on activation, when the view is built and whenever the energy count changes. The token
    // text shows the full total at once, even while the track is still counting up to it.
    void RefreshCounters() {
        const MergeEvent* current = Adapter().CurrentEvent();
        if (!current) return;
        txtEnergy->SetText(
            Format("{0}/{1}", current->energy->balance, Adapter().EnergySystemLiveOpsInfo().max));
        txtToken->SetText(std::to_string(current->token));
    }

    void UpdateLevelButton() {
        const MergeEvent* current = Adapter().CurrentEvent();
        const EventMeta* meta = Adapter().CurrentEventMeta();
        // No level is found once `nextLevel` has gone past the last one. The button then shows the
        // text for a finished event, and `levelNo` is 0.
        const Level* level = current && meta ? meta->FindLevel(current->nextLevel) : nullptr;
        isAllLevelFinished = level == nullptr;
        levelNo = level ? level->levelNo : 0;
        btnPlayText->SetText(isAllLevelFinished ? core::Localize("MergeAllLevelsDone")
                                                : core::Localize("MergeLevelButton", levelNo));
        // Without a board to play on, the level waits.
        btnPlay->SetState(Fire(MergeEventBoardQuery{}).isAvailable ? ui::WidgetState::INTERACTIVE
                                                                   : ui::WidgetState::DISABLED);
    }

    /// The guide's step of the hub whose turn it is; the hand goes where the steps done say.
    bool TryAndNextFtue() {
        switch (Adapter().EventData().completedFtueId) {
            case kPlayButtonStepsDone: handObject = btnPlay->Object(); break;
            case kTrackStepsDone: handObject = {}; break;
            case kScrapbookButtonStepsDone: handObject = btnScrapbook->Object(); break;
            // For other counts the hand keeps the target it had before.
            default: break;
        }
        return lesson.Show(EventScreen::EventHub, handObject);
    }

    void CompleteCurrentFtueAndCheckForNext() {
        lesson.Complete();
        TryAndNextFtue();
    }

    void OnTryNextFtue(const TryToCheckNextFtueAndRunSignal&) {
        // The sticker book listens to the same signal, so the view that is active has to be the
        // one that answers.
        if (IsActivated() && lesson.WaitsForATap()) CompleteCurrentFtueAndCheckForNext();
    }

    /// Whether the tap is the one the guide's step asks for; it is done then.
    bool TakesLessonTap(int stepsDone) {
        // Both must fit: the guide points at something now, and the count of steps done belongs to
        // the button tapped. A tap on Play while the guide points at the book is an ordinary tap.
        if (!lesson.PointsAtTarget() || Adapter().EventData().completedFtueId != stepsDone)
            return false;
        CompleteCurrentFtueAndCheckForNext();
        return true;
    }

    void OnPlayButtonClick() {
        // Asked before the connection is checked, so a tap that the guide wants goes through
        // offline as well.
        const bool isLesson = TakesLessonTap(kPlayButtonStepsDone);
        if (!isLesson && !IsOnline()) return ShowDialog(EventScreen::InternetPopup);
        // An event that has ended comes before the message about finished levels, and both come
        // before a level is started.
        if (!isEventActive) return Adapter().ExecuteEndFlow();
        if (isAllLevelFinished) return ShowTooltip("MergeNoMoreLevels");
        TrackUiButtonClick("merge_event_play", "merge_event_hub");
        // The board answers by setting `isStarted` in the signal. Until it does the hub stays
        // open, so the player is not left without a screen.
        if (!Fire(MergeEventLevelPlaySignal{levelNo}).isStarted) return;
        GoBack(*this);
    }

    void OnScrapbookButtonClick() {
        const bool isLesson = TakesLessonTap(kScrapbookButtonStepsDone);
        if (!isLesson && !IsOnline()) return ShowDialog(EventScreen::InternetPopup);
        TrackUiButtonClick("merge_event_scrapbook", "merge_event_hub");
        ShowDialog(EventScreen::Scrapbook);
        btnScrapbookCta->SetActive(false);
        // Cleared in the record as well as on the button; otherwise the next build of the hub
        // would show the mark again.
        if (MergeEvent* current = Adapter().CurrentEvent()) current->isNewItemAdded = false;
        Adapter().SaveProgression(false);
    }

    void ShowTooltip(const std::string& key) {
        tooltipText->SetText(core::Localize(key));
        tooltipPlayButton->SetActive(true);
        After(2, {this, [this] { tooltipPlayButton->SetActive(false); }});
    }

    void StartTimer() {
        // Removes an earlier schedule first, so that no two countdowns run for one hub.
        StopTimer();
        const MergeEvent* current = Adapter().CurrentEvent();
        if (!current) return;
        const DateTime end = DateTime::FromUnixSeconds(static_cast<double>(current->eventEndsOn));
        if (EventNow() >= end) {
            isEventActive = false;
            // Shows zero time left instead of whatever the text held before the end flow takes
            // over.
            TimerTickListener(TimeSpan(), 1);
            return Adapter().ExecuteEndFlow();
        }
        isEventActive = true;
        // Fills the text at once, without waiting for the first tick.
        TimerTickListener(end - EventNow(), 0);
        timerId = core::Timer::Me().Schedule(
            {.endTime = end,
             .tickEvent = {this, &EventHubDashboardView::TimerTickListener},
             .completeEvent = {this, &EventHubDashboardView::TimerCompleteListener},
             .tag = "mergeEventHub"});
    }

    void StopTimer() {
        // An id of 0 stands for no schedule, which makes this method harmless to repeat.
        if (timerId > 0) core::Timer::Me().Remove(timerId);
        timerId = 0;
    }

    void TimerTickListener(TimeSpan remaining, float) {
        txtTimerText->SetText(
            core::GetRemainingTimeIn2digit(std::max(remaining.TotalSeconds(), 0.0)));
    }

    void TimerCompleteListener() {
        // This schedule is done, so its id is dropped and `StopTimer` will not try to remove it
        // later.
        timerId = 0;
        const MergeEvent* current = Adapter().CurrentEvent();
        // The end is read again from the record: if it has moved to a later time since the timer
        // was set, the event is still on and nothing ends here.
        if (!current || EventNowSeconds() < current->eventEndsOn) return;
        isEventActive = false;
        // Only the hub on top ends the event; one covered by a dialog does so when uncovered.
        if (IsActivated()) Adapter().ExecuteEndFlow();
    }

    void CheckForEventCompleted() {
        // Called from a delayed callback and from the bar's routine, at which time the hub may be
        // covered or the event gone.
        if (!IsActivated() || !Adapter().CurrentEvent()) return;
        if (Adapter().GetLockedRewardCount() < 1) Adapter().ExecuteEndFlow();
    }

    void PlaySound() {
        const auto holder = Adapter().EventAssets();
        if (!holder) return;
        const SoundInfo* music = GetSoundInfo(holder->bgSoundId);
        // The play area uses the same sound group for the level's music, so the two share one
        // channel.
        if (music && music->clip) ui::SoundChannel::PlaySound("BGGroup", music->clip, true);
    }

    const MilestoneReward* Milestone(int rewardId) const {
        const EventMeta* meta = Adapter().CurrentEventMeta();
        if (!meta) return nullptr;
        for (const MilestoneReward& reward : meta->rewards.milestones) {
            // The pointer leads into the event's content and is good for as long as that content
            // stays in place.
            if (reward.id == rewardId) return &reward;
        }
        return nullptr;
    }

    Ref<MilestoneRewardEntity> Track(int rewardId) const {
        for (const auto& tile : milestoneCollection) {
            if (tile && tile->id == rewardId) return tile;
        }
        return nullptr;
    }

    Ref<RewardEntity> Sticker(int stickerId) const {
        for (const auto& tile : stickerCollection) {
            if (tile && tile->id == stickerId) return tile;
        }
        return nullptr;
    }

    /// The tokens from before the level just played.
    long long PreLevelTokens() const {
        const MergeEvent* current = Adapter().CurrentEvent();
        const long long earned = Adapter().LevelScoreInfo().tokenEarned;
        // A negative number of earned tokens counts as 0, so the result does not exceed the
        // current total.
        return current ? current->token - std::max(earned, 0LL) : 0;
    }

    void PrepareStickers(const EventMeta& meta) {
        // The view can be updated more than once; without this the new tiles would stand beside
        // the old ones.
        for (const auto& tile : stickerCollection) {
            if (tile) Destroy(tile->Object());
        }
        stickerCollection.clear();
        // A copy, so that sorting leaves the event's content in its own order.
        auto stickers = meta.rewards.special;
        std::ranges::stable_sort(stickers, {}, &SpecialReward::tokenRequired);
        const MergeEvent* current = Adapter().CurrentEvent();
        const auto holder = Adapter().EventAssets();
        for (const SpecialReward& sticker : stickers) {
            const auto tile = holder->specialRewardPrefab.Instantiate(stickerRewardParent)
                                  ->GetComponent<RewardEntity>();
            tile->Object()->SetName(Format("sticker{0}", sticker.id));
            tile->id = sticker.id;
            tile->RequiredToken = sticker.tokenRequired;
            tile->onClickClaimButton = [this](int id) { return OnStickerClaimButtonClicked(id); };
            tile->forceField = btnScrapbook->Object();
            tile->Status = current->GetStickerStatus(sticker.id);
            tile->ShowSticker(meta.id);
            tile->UpdateCollectStatus(tile->Status);
            stickerCollection.push_back(tile);
        }
        StartOpeningScroll(stickerScrollRect, stickerCollection);
    }

    void PrepareMilestone(const EventMeta& meta) {
        for (const auto& tile : milestoneCollection) {
            if (tile) Destroy(tile->Object());
        }
        milestoneCollection.clear();
        // One shape for both kinds of reward on the track. `data` is set for both, while a null
        // `milestone` marks a sticker. Both pointers lead into `meta`, and the list is dropped
        // when the method ends.
        struct Entry {
            const GenericRewardData* data;
            const MilestoneReward* milestone;
        };
        std::vector<Entry> entries;
        for (const SpecialReward& sticker : meta.rewards.special)
            entries.push_back({&sticker, nullptr});
        for (const MilestoneReward& reward : meta.rewards.milestones)
            entries.push_back({&reward, &reward});
        // The sort is stable and the stickers were added first, so at an equal number of tokens a
        // sticker stands before a milestone.
        std::ranges::stable_sort(entries, {}, [](const Entry& e) { return e.data->tokenRequired; });
        const MergeEvent* current = Adapter().CurrentEvent();
        const auto holder = Adapter().EventAssets();
        const long long token = PreLevelTokens();
        int previous = 0;
        for (const Entry& entry : entries) {
            // The first tile of the track has a prefab of its own; the rest share one.
            const auto& prefab = milestoneCollection.empty() ? holder->milestoneReward0Prefab
                                                             : holder->milestoneRewardPrefab;
            const auto tile =
                prefab.Instantiate(milestoneRewardParent)->GetComponent<MilestoneRewardEntity>();
            tile->Object()->SetName(Format("milestone{0}", entry.data->id));
            tile->id = entry.data->id;
            tile->RequiredToken = entry.data->tokenRequired;
            // A tile's stretch begins where the one before it ends: with 50, 120 and 200 tokens
            // required, the tiles begin at 0, 50 and 120.
            tile->LastMilestoneToken = previous;
            tile->isSticker = entry.milestone == nullptr;
            tile->onClickClaimButton = [this](int id) { return OnMilestoneClaimButtonClicked(id); };
            tile->forceField = btnScrapbook->Object();
            tile->Status = tile->isSticker ? current->GetStickerStatus(tile->id)
                                           : current->GetMilestoneStatus(tile->id);
            if (entry.milestone) {
                tile->RewardId = entry.milestone->rewardGroupId;
                tile->ShowReward(*entry.milestone);
            } else {
                tile->ShowSticker(meta.id);
            }
            tile->UpdateCollectStatus(tile->Status);
            // Set to the total from before the last level, which is where the bar's run picks up.
            tile->UpdateToken(token);
            milestoneCollection.push_back(tile);
            previous = entry.data->tokenRequired;
        }
        StartOpeningScroll(milestoneScrollRect, milestoneCollection);
    }

    /// The tokens of the level just played run along the track, opening what they pass.
    void UpdateToken(long long tokenToAdd) {
        // Nothing was earned, or the tokens have been counted already: the track stays as it was
        // built.
        if (tokenToAdd <= 0) return;
        auto& score = Adapter().LevelScoreInfo();
        const long long old = score.previousToken;
        const long long now = old + tokenToAdd;
        // The record opens the rewards up to the new total at once and is saved below, while the
        // tiles keep their old status until the bar reaches them. Leaving during the run costs the
        // animation and not the rewards.
        Adapter().UnlockReached(now);
        StartRoutine(RunMilestoneBarAnimation(old, now));
        Adapter().SaveProgression(false);
        // Keeps a later update of the view from adding the same tokens again. The routine has its
        // two totals by value and does not need the record any more.
        score.Reset();
    }

    Routine RunMilestoneBarAnimation(long long from, long long to) {
        co_await Seconds(delayUpdateTokenAfterGamePlay);
        std::ranges::stable_sort(milestoneCollection, {}, &MilestoneRewardEntity::RequiredToken);
        float duration = kDefaultBarSeconds;
        auto speeds = scrollSpeedInfos;
        // From the largest gain down, so the first row that fits is the closest one. With rows for
        // 0, 50 and 200 tokens, a gain of 120 takes the duration of the row for 50.
        std::ranges::sort(speeds, std::greater{}, &SpeedInfo::diff);
        for (const SpeedInfo& speed : speeds) {
            if (speed.diff <= to - from) {
                duration = speed.duration;
                break;
            }
        }
        const auto span = static_cast<float>(to - from);
        for (float t = 0;; t += static_cast<float>(Clock::DeltaTime())) {
            // The lower bound avoids a division by zero for a duration of 0. The share is capped
            // at 1, so the last pass lands on the new total itself, and the loop ends after
            // showing it, not before.
            const float share = std::min(t / std::max(duration, 0.01f), 1.f);
            ProgressMilestoneBar(static_cast<float>(from) + share * span);
            if (share >= 1) break;
            co_await NextFrame();
        }
        // The track follows the count smoothly, and comes to rest with no tile cut at its edge.
        while (milestoneFastScrollId.IsRunning()) co_await NextFrame();
        // Measured after the last scroll has ended, since the nearest edge depends on where the
        // list came to rest.
        const float rest = OnItemEdge(milestoneScrollRect, milestoneCollection,
                                      milestoneScrollRect->NormalizedPosition().x);
        milestoneFastScrollId =
            StartRoutine(Scroll(milestoneScrollRect, rest, fastScrollTimeForMilestone));
        // The level's tokens may have opened the last locked reward; the check waits until the
        // player has seen the bar arrive.
        CheckForEventCompleted();
    }

    void ProgressMilestoneBar(float value) {
        for (const auto& tile : milestoneCollection) {
            const float progress = UpdateMilestoneBarIfMatched(value, tile, Sticker(tile->id));
            // A tile that is passed over answers -1. A progress from 0 to 1 belongs to a tile the
            // count is touching, and the track scrolls to it.
            if (progress >= 0 && progress <= 1) ScrollMilestoneListWhileProgressUpdate(progress);
        }
    }

    float UpdateMilestoneBarIfMatched(float value, const Ref<MilestoneRewardEntity>& tile,
                                      const Ref<RewardEntity>& sticker) {
        if (!tile) return -1;
        // A tile that is open and already full has nothing left to show. One that is open but not
        // yet full still gets its count.
        if (tile->Status != RewardStatus::Locked && tile->Token() != tile->RequiredToken) return -1;
        // The fraction is cut off, so a running count of 99.7 shows as 99 and a tile at 100 does
        // not fill early.
        const float progress = tile->UpdateToken(static_cast<long long>(value));
        // The check for the locked status keeps the animation from starting again on later frames,
        // once the tile has changed its status.
        if (value >= static_cast<float>(tile->RequiredToken) &&
            tile->Status == RewardStatus::Locked) {
            tile->RunUnlockAnimation();
            if (sticker) {
                // A sticker opens in both places: its tile on the track has just played, and now
                // its tile in the sticker row is brought into sight and plays too.
                ScrollSticker(sticker->id);
                sticker->RunUnlockAnimation();
            }
        }
        return progress;
    }

    /// The track keeps the tile that the moving count is on in sight.
    void ScrollMilestoneListWhileProgressUpdate(float progress) {
        const int count = static_cast<int>(milestoneCollection.size());
        int last = LastWithStatus(milestoneCollection, RewardStatus::Unclaimed);
        // When no reward waits, or the one waiting is the very last tile, the last claimed tile is
        // used to place the list.
        if (last < 0 || last == count - 1)
            last = LastWithStatus(milestoneCollection, RewardStatus::Claimed);
        const float unit = 1.f / static_cast<float>(count);
        const int n = last + 1;
        // With 10 tiles and the last waiting one at index 3, `n` is 4 and the base is 0.4 plus
        // half a tile, 0.45. A progress of 0.5 then aims at 0.5. Below three tiles the extra half
        // is left out.
        const float base = unit * static_cast<float>(n) + (n >= 3 ? unit * 0.5f : 0);
        // This is called frame after frame while the bar runs. Each new scroll starts from where
        // the list is now, and the old one must stop first or both would move the list.
        milestoneFastScrollId.Stop();
        milestoneFastScrollId = StartRoutine(
            Scroll(milestoneScrollRect, base + unit * progress, fastScrollTimeForMilestone));
    }

    void ScrollSticker(int stickerId) {
        const auto found = std::ranges::find_if(stickerCollection, [stickerId](const auto& tile) {
            return tile && tile->id == stickerId;
        });
        // A reward without a tile in the row moves nothing.
        if (found == stickerCollection.end()) return;
        const auto index = static_cast<float>(found - stickerCollection.begin());
        stickerFastScrollId.Stop();
        // Aims at the far side of the tile: index 2 of 8 gives 3/8, or 0.375, which is then moved
        // to the nearest tile edge.
        stickerFastScrollId = StartRoutine(
            Scroll(stickerScrollRect,
                   OnItemEdge(stickerScrollRect, stickerCollection,
                              (index + 1) / static_cast<float>(stickerCollection.size())),
                   fastScrollTimeForSticker));
    }

    /// The index of the last tile of that status, -1 for none.
    template <class Tile>
    static int LastWithStatus(const std::vector<Ref<Tile>>& tiles, RewardStatus status) {
        // Searched from the end, so the first match is the last such tile.
        for (int i = static_cast<int>(tiles.size()) - 1; i >= 0; --i) {
            if (tiles[i] && tiles[i]->Status == status) return i;
        }
        return -1;
    }

    /// A list opens where the player left off: past its last reward that waits, or else its last
    /// claimed one.
    template <class Tile>
    void StartOpeningScroll(const Ref<ScrollView>& list, const std::vector<Ref<Tile>>& tiles) {
        int last = LastWithStatus(tiles, RewardStatus::Unclaimed);
        if (last < 0) last = LastWithStatus(tiles, RewardStatus::Claimed);
        list->SetNormalizedPosition({0, 0});
        // Also keeps `OpeningScroll` from dividing by a count of 0.
        if (tiles.empty()) return;
        StartRoutine(OpeningScroll(list, last, static_cast<int>(tiles.size())));
    }

    Routine OpeningScroll(Ref<ScrollView> list, int last, int count) {
        const float unit = 1.f / static_cast<float>(count);
        const int n = last + 1;
        // With 10 tiles and the last one of interest at index 4, the target is 0.5 plus half a
        // tile, 0.55, and the list starts at 0.2 to show a short move. With no such tile both are
        // 0 and the list stays at its beginning.
        const float target = n < 1 ? 0 : unit * static_cast<float>(n) + (n >= 3 ? unit * 0.5f : 0);
        const int m = last - 2;
        list->SetNormalizedPosition({m < 1 ? 0 : unit * static_cast<float>(m), 0});
        co_await Seconds(delayOnLaunchAtScroll);
        // The two lists hold different kinds of tiles, so the list decides which collection is
        // searched for the cut one.
        const float rest = list == milestoneScrollRect
                               ? OnItemEdge(list, milestoneCollection, target)
                               : OnItemEdge(list, stickerCollection, target);
        co_await Scroll(list, rest, kOpeningScrollSeconds);
    }

    /// The position near this one at which no tile is cut at the list's left edge, where a sliver
    /// of a Claim would read as a fault: the cut tile shows in full when it waits to be claimed or
    /// is mostly in sight, and leaves otherwise, to keep more of what comes in sight.
    template <class Tile>
    static float OnItemEdge(const Ref<ScrollView>& list, const std::vector<Ref<Tile>>& tiles,
                            float position) {
        const float most = list->MaxOffset().x;
        // The whole list fits in view: there is nothing to scroll, and the division below would be
        // by zero.
        if (most <= 0) return position;
        const float offset = most * position;
        const auto cut = list->ItemCutAt({offset, 0});
        if (!cut.item) return position;
        const auto tile = std::ranges::find_if(
            tiles, [&cut](const auto& each) { return each && each->Object() == cut.item; });
        const bool waits = tile != tiles.end() && (*tile)->Status == RewardStatus::Unclaimed;
        // Compares the part of the tile out of sight with the part still in sight. For a tile from
        // 100 to 220, an offset of 150 hides 50 and shows 70, so the list goes back to 100; at 170
        // it hides 70 and goes on to 220, unless the tile waits to be claimed.
        const bool isMostlyShown = offset - cut.shown.x < cut.hidden.x - offset;
        return (waits || isMostlyShown ? cut.shown.x : cut.hidden.x) / most;
    }

    /// Moves a list to a position evenly, and sets it there exactly at the end.
    static Routine Scroll(Ref<ScrollView> list, float target, float seconds) {
        // Read when the routine starts, so a scroll that replaces another goes on from where that
        // one stopped.
        const float from = list->NormalizedPosition().x;
        // With 0 seconds the loop is skipped, which avoids dividing by zero, and the list jumps to
        // its target.
        for (float t = 0; t < seconds; t += static_cast<float>(Clock::DeltaTime())) {
            list->SetNormalizedPosition({from + (target - from) * t / seconds, 0});
            co_await NextFrame();
        }
        list->SetNormalizedPosition({target, 0});
    }

    Ref<Text> txtTitle;
    Ref<Text> txtTimerText;
    Ref<ui::UIWidget> btnPlay;
    Ref<Text> btnPlayText;
    Ref<ui::UIWidget> btnInfo;
    Ref<ui::UIWidget> btnScrapbook;
    Ref<GameObject> btnScrapbookCta;
    Ref<ui::UIWidget> energyGroup;
    Ref<Text> txtEnergy;
    Ref<Text> txtToken;
    Ref<GameObject> tooltipPlayButton;
    Ref<Text> tooltipText;
    Ref<GameObject> stickerRewardParent;
    Ref<GameObject> milestoneRewardParent;
    Ref<ScrollView> stickerScrollRect;
    Ref<ScrollView> milestoneScrollRect;
    float delayOnLaunchAtScroll = 0.3f;
    float delayUpdateTokenAfterGamePlay = 0.5f;
    float fastScrollTimeForSticker = 0.3f;
    float fastScrollTimeForMilestone = 0.2f;
    // May be empty or in any order: the bar's run sorts a copy and falls back to
    // `kDefaultBarSeconds`.
    std::vector<SpeedInfo> scrollSpeedInfos;
    RoutineHandle milestoneFastScrollId;
    RoutineHandle stickerFastScrollId;

    std::vector<Ref<RewardEntity>> stickerCollection;
    std::vector<Ref<MilestoneRewardEntity>> milestoneCollection;
    bool isAllLevelFinished = false;
    // Set by `StartTimer` and cleared when the time runs out. Play leads to the end flow while it
    // is false.
    bool isEventActive = false;
    int levelNo = 0;
    int timerId = 0;
    RoutineHandle checkCompleted;
    ScreenLesson lesson;
    Ref<GameObject> handObject;
};
REGISTER(EventHubDashboardView);

/// The sticker book: a spread of two pages at a time, a chapter for each event whose stickers are
/// here, and a coming-soon page after the last. A sticker owned since the book last looked plays
/// its unlock.
class ScrapeBookView : public UIView {
    COMPONENT(ScrapeBookView, UIView, pageL, pageR, banner, bannerTitle, comingSoon, btnPrev,
              btnNext, pageNumber, stickerTemplate, Optional(doodleTemplate), Optional(turnRight),
              Optional(turnLeft), turnSeconds)

protected:
    void OnEnable() override {
        UIView::OnEnable();
        Subscribe(&ScrapeBookView::OnTryNextFtue);
    }

    void OnActivate() override {
        UIView::OnActivate();
        lesson.Show(EventScreen::Scrapbook, {});
    }

    void OnDeactivate() override {
        UIView::OnDeactivate();
        lesson.Hide();
    }

    void UpdateView() override {
        // Built anew on each update. The entries point into the chapters of the resources manager,
        // which have to stay in place for as long as the entries are used.
        pages.clear();
        for (const Chapter& chapter : ResourcesManager::Me().Chapters()) {
            for (const Page& page : chapter.pages) pages.push_back({&chapter, &page});
        }
        ShowSpread();
    }

    void OnButton(Ref<ui::UIWidget> widget) override {
        if (turning.IsRunning()) return;  // a page is still in the air
        // Pages turn in twos. With 6 pages, Next leads from index 4 to 6, which is past the last
        // page and shows the coming-soon page; from there it leads no further.
        const bool forward = widget == btnNext && pageIndex + 2 <= static_cast<int>(pages.size());
        const bool back = widget == btnPrev && pageIndex >= 2;
        if (!forward && !back) return;
        pageIndex += forward ? 2 : -2;
        // The index has moved already, so without both turning sheets the new spread simply
        // appears.
        if (!turnRight || !turnLeft) return ShowSpread();
        turning = StartRoutine(Turn(forward));
    }

    void OnDisable() override {
        UIView::OnDisable();
        // A stopped turn does not reach its own last lines, so the sheets are hidden here;
        // otherwise one could be left half folded over a page.
        turning.Stop();
        if (turnRight) turnRight->Object()->SetActive(false);
        if (turnLeft) turnLeft->Object()->SetActive(false);
    }

private:
    void OnTryNextFtue(const TryToCheckNextFtueAndRunSignal&) {
        if (!IsActivated() || !lesson.WaitsForATap()) return;
        lesson.Complete();
        lesson.Show(EventScreen::Scrapbook, {});
    }

    struct PageOf {
        const Chapter* chapter;
        const Page* page;
    };

    /// A sheet folds over the spine: the old page narrows to it, the new spread shows beneath, and
    /// the sheet's other side opens on the facing page.
    Routine Turn(bool forward) {
        // Going forward, the right sheet folds away and the left one opens; going back, the other
        // way round.
        const Ref<Transform> from = (forward ? turnRight : turnLeft)->GetTransform();
        const Ref<Transform> to = (forward ? turnLeft : turnRight)->GetTransform();
        // Each half takes 0.2 seconds at the default of 0.4. The lower bound keeps the divisions
        // below from being by zero.
        const float half = std::max(turnSeconds / 2, 0.01f);
        from->Object()->SetActive(true);
        // Runs on unscaled time, so a page still turns when the time scale is 0.
        for (float t = 0; t < half; t += Clock::UnscaledDeltaTime()) {
            from->SetScale({1 - t / half, 1});
            co_await NextFrame();
        }
        from->Object()->SetActive(false);
        // The content changes at the moment the first sheet has folded to the spine, between the
        // two halves of the move.
        ShowSpread();
        to->Object()->SetActive(true);
        for (float t = 0; t < half; t += Clock::UnscaledDeltaTime()) {
            to->SetScale({t / half, 1});
            co_await NextFrame();
        }
        // The loop ends once `t` has reached the half, so the last width it set can be short of 1.
        to->SetScale({1, 1});
        to->Object()->SetActive(false);
    }

    void ShowSpread() {
        const int count = static_cast<int>(pages.size());
        // Also true for a book with no pages: both buttons are hidden then and the number reads
        // 1/1.
        const bool isComingSoon = pageIndex >= count;
        PopIn(comingSoon, isComingSoon);
        pageL->SetActive(!isComingSoon);
        pageR->SetActive(!isComingSoon);
        PopIn(btnPrev->Object(), pageIndex > 0);
        PopIn(btnNext->Object(), pageIndex < count);
        // Counts spreads and not pages, with one more for the coming-soon page: 6 pages give 4
        // spreads, and index 2 reads 2/4.
        pageNumber->SetText(Format("{0}/{1}", pageIndex / 2 + 1, count / 2 + 1));
        // Past the last page there is no entry to read, so the chapter must not be looked up
        // below.
        if (isComingSoon) return;
        // The banner follows the chapter of the left page.
        const Chapter& chapter = *pages[pageIndex].chapter;
        bannerTitle->SetText(core::Localize(chapter.header.keyTitle));
        bannerTitle->color = chapter.header.textColor;
        if (chapter.header.banner) banner->SetSprite(chapter.header.banner);
        Fill(pageL, pageIndex);
        Fill(pageR, pageIndex + 1);
    }

    /// What comes into sight on a turn springs in; what leaves goes at once.
    static void PopIn(const Ref<GameObject>& object, bool isShown) {
        // Read before the object is switched on, or something already in sight would spring in
        // again.
        const bool comes = isShown && !object->IsActive();
        object->SetActive(isShown);
        if (!comes) return;
        if (const auto animator = object->GetComponent<Animator>()) animator->Play("PopIn");
    }

    void Fill(const Ref<GameObject>& slot, int index) {
        // Cleared before the range check, so a right page with no entry ends up blank instead of
        // keeping the previous page's stickers.
        for (const auto& child : slot->Children()) Destroy(child);
        if (index >= static_cast<int>(pages.size())) return;
        const auto [chapter, page] = pages[index];
        // Taken for the chapter's own event, which need not be the one running now.
        const auto stickers = MergeEventAdapter::Me().GetStickerAssets(chapter->eventId);
        auto& data = MergeEventAdapter::Me().EventData();
        // Drawn first, so that they stand behind the stickers; out of the page's grid.
        for (const Doodle& doodle : page->doodles) {
            if (!doodleTemplate.Exists() || !doodle.sprite) continue;
            const auto drawing = doodleTemplate.Instantiate(slot);
            const auto place = drawing->GetTransform();
            place->SetAnchors({0, 0}, {0, 0});
            place->SetPivot({0.5f, 0.5f});
            place->SetPosition({doodle.x, doodle.y});
            place->SetSize({doodle.size, doodle.size});
            place->SetRotation(doodle.rotation);
            if (const auto image = drawing->GetComponentInChildren<Image>())
                image->SetSprite(doodle.sprite);
        }
        for (int stickerId : page->stickers) {
            const auto sticker = stickerTemplate.Instantiate(slot);
            sticker->SetName(Format("book{0}_{1}", chapter->eventId, stickerId));
            if (const auto image = sticker->GetComponentInChildren<Image>(); image && stickers) {
                image->SetSprite(stickers->GetStickerById(stickerId));
            }
            const MergeEvent* event = data.GetEventById(chapter->eventId);
            // A sticker that is open but still waits to be claimed does not count as owned, and
            // neither does one from an event without a record. Both are shown grey.
            const bool isOwned =
                event && event->GetStickerStatus(stickerId) == RewardStatus::Claimed;
            if (const auto grey = sticker->GetComponent<DrawGroup>()) grey->isGrey = !isOwned;
            // The order matters: `SeeOwned` writes down what it is asked about, so it must not be
            // reached for a sticker that is not owned yet.
            if (isOwned && SeeOwned(chapter->eventId, stickerId)) {
                if (const auto animator = sticker->GetComponent<Animator>())
                    animator->Play("Unlock");
            }
        }
    }

    /// Notes an owned sticker as shown; true the first time, across launches.
    static bool SeeOwned(int eventId, int stickerId) {
        // An event asked about for the first time gets an empty list here.
        std::vector<int>& seen = (*stickersSeenRecord)[eventId];
        if (std::ranges::find(seen, stickerId) != seen.end()) return false;
        seen.push_back(stickerId);
        // Saved before the animation starts, so closing the book halfway does not bring the unlock
        // back at the next launch.
        stickersSeenRecord.Save();
        return true;
    }

    Ref<GameObject> pageL;
    Ref<GameObject> pageR;
    Ref<Image> banner;
    Ref<Text> bannerTitle;
    Ref<GameObject> comingSoon;
    Ref<ui::UIWidget> btnPrev;
    Ref<ui::UIWidget> btnNext;
    Ref<Text> pageNumber;
    Template<> stickerTemplate;
    Template<> doodleTemplate;
    /// The turning sheet over each page, pivoted on the spine.
    Ref<Image> turnRight;
    Ref<Image> turnLeft;
    float turnSeconds = 0.4f;
    RoutineHandle turning;
    std::vector<PageOf> pages;
    // The index of the left page. It starts at 0 and moves by 2, so it stays even, and it is kept
    // when the pages are built anew.
    int pageIndex = 0;
    ScreenLesson lesson;
};
REGISTER(ScrapeBookView);

}  // namespace corvane::merge
