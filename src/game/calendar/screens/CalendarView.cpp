// The calendar popup: 30 days from the player's first, the chosen day's panel, and Play.

#include "engine/animation/Animator.h"
#include "engine/animation/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/analytics/public/AnalyticsSignals.h"
#include "game/calendar/core/CalendarRules.h"
#include "game/calendar/core/KVRManager.h"
#include "game/calendar/screens/CalendarScreens.h"
#include "game/core/economy/EconomyEvents.h"
#include "game/core/localization/Localize.h"
#include "game/core/states/StateEvent.h"
#include "game/core/time/ServerTime.h"
#include "game/core/time/TimeText.h"
#include "game/core/ui/GameUIInteractionBlockManager.h"
#include "game/core/ui/SoundSignals.h"
#include "game/core/ui/UI.h"
#include "game/persistence/economy/CurrencySignals.h"
#include "game/persistence/economy/RewardCatalogue.h"
#include "game/persistence/economy/RewardLooks.h"
#include "game/persistence/economy/Wallet.h"
#include "game/persistence/level/LevelProgressManager.h"

namespace corvane::calendar {

namespace {

using Progress = level::LevelProgressManager;

// Where a day stands against the calendar's today, which may differ from the clock's. A Past day
// costs gems until it is paid, and a Future one cannot be chosen.
ENUM(DayState, Past, Present, Future);

/// The restaurants that a new day may be drawn from: only those the player has opened, also
/// after the first days, so that no day sends the player into a restaurant still locked.
std::vector<DayRestaurant> RestaurantPool() {
    std::vector<DayRestaurant> pool;
    for (const auto& entry : Progress::AllUnlockedRestaurantsData()) {
        pool.push_back({entry.world, entry.restaurant});
    }
    return pool;
}

DayRestaurant RestaurantOfDay(DayKey day) {
    // Outlives the call and the screen, so every choice hands ChooseDayRestaurant the same
    // variable, also after the calendar is closed and opened again.
    static std::optional<DayRestaurant> lastSelected;
    auto& manager = KVRManager::Me();
    const KVRData& data = manager.Data();
    // Measured from the calendar's first day to its today, not to the day being chosen. On the
    // fifth day that is 96 hours / 24 = 4, which is within a limit of 30 and outside a limit of 4,
    // since the comparison is strict.
    const double daysIn =
        (KVRManager::DateOf(data.currentProgress.currentDate) - KVRManager::DateOf(data.startDate))
            .TotalHours() /
        24;
    const bool isWithinLimit = daysIn < KVRCommonData::Get()->daysLimitToShowUnlockRestaurant;
    return ChooseDayRestaurant(data.currentProgress, day, RestaurantPool(), isWithinLimit,
                               lastSelected);
}

}  // namespace

/// One day of the calendar.
class DayCellView : public Component {
    COMPONENT(DayCellView, Component, dayText, tick, todayMark, selectedMark, lockedMark)

public:
    // Takes a position from 0 and shows it from 1. The completed flag and the state must be set
    // before the marks, because SetSelected at the end reads the flag. A completed day shows its
    // tick instead of its number and, even if it is today, no today mark.
    void SetView(int i, DayKey key, DayKey today, bool isCompleted) {
        dayIndex = i + 1;
        dayKey = key;
        completed = isCompleted;
        state = key == today ? DayState::Present : key < today ? DayState::Past : DayState::Future;
        dayText->SetText(ToString(dayIndex));
        dayText->Object()->SetActive(!completed);
        tick->SetActive(completed);
        todayMark->SetActive(state == DayState::Present && !completed);
        lockedMark->SetActive(state == DayState::Future);
        SetSelected(false);
    }

    // A completed day never shows the selection, whatever the caller asks for.
    void SetSelected(bool isSelected) { selectedMark->SetActive(isSelected && !completed); }
    // Past days stay open to choice as long as they are not completed; their price is settled
    // later, in Play.
    bool CanBeChosen() const { return state != DayState::Future && !completed; }

    int dayIndex = 0;
    DayKey dayKey = 0;
    bool completed = false;
    DayState state = DayState::Future;

    Ref<Text> dayText;
    Ref<GameObject> tick;
    Ref<GameObject> todayMark;
    Ref<GameObject> selectedMark;
    Ref<GameObject> lockedMark;
};
REGISTER(DayCellView);

/// A milestone under the calendar: the days it takes, and whether its gift is opened.
/// One reward in a tooltip: its picture and how much of it.
class RewardPieceView : public Component {
    COMPONENT(RewardPieceView, Component, rewardImage, countText)

public:
    void SetView(const economy::Reward& reward) {
        rewardImage->SetSprite(economy::RewardIcon(reward));
        // A plain reward of three reads "x3"; a timed one is worded by RewardQuantityText, as a
        // bare count would not tell its length.
        countText->SetText(reward.IsTimed() ? economy::RewardQuantityText(reward)
                                            : Format("x{0}", reward.Quantity));
    }

    Ref<Image> rewardImage;
    Ref<Text> countText;
};
REGISTER(RewardPieceView);

/// Fills a tooltip with what a reward, or each reward of a group, gives.
void ShowRewards(const std::string& rewardId, Ref<GameObject> pieces,
                 const Template<RewardPieceView>& piece) {
    // Pieces are added to whatever the parent already holds, so a second call with the same parent
    // would show everything twice. Callers have to fill a tooltip once.
    for (const auto& reward : economy::RewardsOf(rewardId)) {
        piece.Instantiate(pieces)->SetView(reward);
    }
}

/// A milestone of the calendar's bar; a tap shows what it gives.
class MilestoneView : public Component {
    COMPONENT(MilestoneView, Component, daysText, openedMark, gift, tooltip, pieces, piece)

public:
    void SetView(int days, bool isClaimed, const std::string& rewardId) {
        daysText->SetText(core::LocalizeCount("KVRMilestoneWins", days));
        openedMark->SetActive(isClaimed);
        // The exchange stores the new id and returns the old one, so the pieces are built only
        // when the id differs. SetView runs again for each claimed milestone, and this keeps those
        // passes from adding the same pieces again.
        if (std::exchange(shownReward, rewardId) != rewardId) ShowRewards(rewardId, pieces, piece);
    }

    Ref<Text> daysText;
    Ref<GameObject> openedMark;
    Ref<Animator> gift;
    Ref<GameObject> tooltip;
    Ref<GameObject> pieces;
    Template<RewardPieceView> piece;
    std::string shownReward;
};
REGISTER(MilestoneView);

/// The calendar screen.
class CalendarView : public ui::UI {
    COMPONENT(CalendarView, UI, grid, dayCell, btnPlay, playPrice, playPriceText, restaurantText,
              dayProgressText, dayTitle, timerText, progressText, progressBar, completedMark,
              milestones, milestone, btnDayReward, dayRewardTooltip, dayRewardPieces, rewardPiece,
              tooltipSeconds, todayMarker)

    void OnInitialize() override {
        Fire(analytics::ScreenParameters{{"kvr", "home_screen"}, {}});
        auto& manager = KVRManager::Me();
        manager.Initialise();
        KVRData& data = manager.Data();
        // The first opening makes today day 1 and saves it at once. Every cell's date is counted
        // from this start, so later openings must leave it alone.
        if (!data.HasUserOpenedKVR()) {
            data.startDate = data.currentProgress.currentDate;
            manager.SaveData();
        }
        manager.isKvrPopupShown = true;
        const DayKey today = data.currentProgress.currentDate;
        for (int i = 0; i < KVRManager::kMaxDays; ++i) {
            const auto cell = dayCell.Instantiate(grid);
            // Dates are stepped in calendar days from the start: position 4 is the start plus four
            // days, and its cell is named DayView5.
            const DayKey key = KVRManager::KeyOf(KVRManager::DateOf(data.startDate).AddDays(i));
            cell->SetView(i, key, today, data.status.contains(key));
            cell->Object()->SetName(Format("DayView{0}", i + 1));
            cells.push_back(cell);
            // Only today's cell goes further: it is remembered for the panel, gets the lesson's
            // marker and becomes the first choice.
            if (cell->state != DayState::Present) continue;
            todayCell = cell;
            todayMarker.Instantiate(cell->Object());
            Choose(cell);
        }
        // Choose has already drawn the panel if it accepted today's cell. It refuses a completed
        // day, and there may be no cell for today at all, so in those cases the panel is drawn
        // here.
        if (!chosen) ShowPanel();
        ShowRewards(KVRCommonData::Get()->rewardForTheDay, dayRewardPieces, rewardPiece);
        const int done = manager.CompleteDayCount();
        progressText->SetText(Format("{0}/{1}", done, KVRManager::kMaxDays));
        // The milestones must exist before the bar starts to fill, as the bar's tween looks them
        // up to make their gifts jump.
        ShowMilestones();
        FillBar(done);
        ShowTime();
    }

    // A tap on a day only chooses it; playing takes a separate tap on Play. Taps on future or
    // completed days also end in Choose, which ignores them.
    void OnClick(Ref<ui::UIWidget> widget) override {
        if (widget->Is(btnPlay)) return Play();
        if (widget->Is(btnDayReward)) return Toggle(dayRewardTooltip);
        for (const auto& cell : cells) {
            if (widget->Is(cell)) return Choose(cell);
        }
        for (const auto& view : shownMilestones) {
            if (widget->Is(view)) return Toggle(view->tooltip);
        }
    }

    void OnEnable() override {
        UI::OnEnable();
        // A claim changes how many gifts count as opened, so the same views are refreshed in
        // place.
        Subscribe<MilestoneClaimedSignal>([this] { ShowMilestones(); });
        // The lesson's tap on today's day plays it, as Play would.
        Subscribe<StartKvrGameplay>([this] { Play(); });
        Subscribe<MilestoneGiftOpening>([this](MilestoneGiftOpening& opening) {
            // A milestone with no view on the bar is left unanswered: isOpening stays false, and
            // the asker shows the reward itself.
            if (opening.milestone >= shownMilestones.size()) return;
            // The answer goes back through the reference, so it has to be set during this call and
            // cannot wait for the routine.
            opening.isOpening = true;
            StartRoutine(OpenGift(opening.milestone));
        });
    }

    // The calendar may close while a gift is still opening. Clearing both here keeps taps from
    // staying blocked, whatever point OpenGift had reached. With no gift under way, Lift runs
    // without a hold.
    void OnDisable() override {
        isGiftOpening = false;
        giftHold.Lift();
        UI::OnDisable();
    }

    /// The bar reaches the milestone, its gift opens, and then its reward shows. Taps wait.
    Routine OpenGift(std::size_t milestone) {
        isGiftOpening = true;
        giftHold.Hold();
        // The count has to pass the index: the first milestone, index 0, waits for a count of 1,
        // the second for 2. FillBar's tween raises the count, so the gift cannot open before the
        // bar gets there.
        co_await While([this, milestone] { return reachedMilestones <= milestone; });
        ui::PlaySound(ui::SFXSoundID::BoxDrop);
        co_await shownMilestones[milestone]->gift->Play("Open");
        // The hold and the flag end before the event is raised, so that neither lasts into the
        // reward's screen, where the player has to tap.
        giftHold.Lift();
        isGiftOpening = false;
        flow::Raise(*this, economy::kShowRewardsEvent);
    }

public:
    // Looks for the view on every call instead of keeping a pointer, so with no calendar to be
    // found the answer is simply false.
    static bool IsGiftOpening() {
        const auto view = FindObjectOfType<CalendarView>();
        return view && view->isGiftOpening;
    }

private:
    void ShowMilestones() {
        const auto settings = KVRCommonData::Get();
        // Used as a count of claimed milestones, taken in order: at 2, the gifts at index 0 and 1
        // show as opened and the one at index 2 is still closed.
        const int claimed = KVRManager::Me().Data().completedMilestoneIndex;
        for (std::size_t i = 0; i < settings->milestoneNumber.size(); ++i) {
            // Views are made on the first pass and reused afterwards, so each keeps the index of
            // its percentage in the settings.
            if (i == shownMilestones.size()) {
                const auto view = milestone.Instantiate(milestones);
                view->Object()->SetName(Format("milestone{0}", i + 1));
                shownMilestones.push_back(view);
            }
            // A remote list of rewards may be shorter than the list of percentages; such a
            // milestone gets an empty id instead of a read past the end.
            const std::string reward = i < settings->milestoneWiseReward.size()
                                           ? settings->milestoneWiseReward[i]
                                           : std::string();
            shownMilestones[i]->SetView(MilestoneDays(settings->milestoneNumber[i]),
                                        static_cast<int>(i) < claimed, reward);
        }
    }

    /// The bar fills from empty as the calendar opens, a little time for each milestone's stretch,
    /// and the gift of each milestone it reaches jumps.
    void FillBar(int done) {
        const auto settings = KVRCommonData::Get();
        progressBar->SetFillAmount(0);
        // Counts the stretches the fill enters, at least one. With milestones at 5, 10 and 20
        // days, 12 days done pass 0, 5 and 10, so three stretches take 0.9 seconds. Exactly 10
        // days do not enter the third, so the fill takes 0.6.
        int stretches = 1;
        for (std::size_t i = 0; i < settings->milestoneNumber.size(); ++i) {
            if (done > (i == 0 ? 0 : MilestoneDays(settings->milestoneNumber[i - 1]))) {
                stretches = static_cast<int>(i) + 1;
            }
        }
        // The cast comes before the division, which would otherwise be between whole numbers and
        // give 0 until the last day. 12 of 30 days give 0.4.
        const float end = static_cast<float>(done) / KVRManager::kMaxDays;
        // Reset before the tween starts, because the count is both the next milestone to look at
        // and what OpenGift waits for.
        reachedMilestones = 0;
        Tween::Value(
            0, end, kStretchSeconds * static_cast<float>(stretches),
            {this, [this, settings](float fill) {
                 progressBar->SetFillAmount(fill);
                 const auto days = fill * KVRManager::kMaxDays;
                 // One step of the tween may pass several milestones, hence a loop. The small
                 // margin covers rounding: a bar that should end on day 10 may come out as
                 // 9.999999, and without it that milestone would never be reached and OpenGift
                 // would keep waiting. The loop stops at the first milestone not reached, so the
                 // percentages have to rise.
                 while (reachedMilestones < shownMilestones.size() &&
                        days + 0.001f >= static_cast<float>(MilestoneDays(
                                             settings->milestoneNumber[reachedMilestones]))) {
                     shownMilestones[reachedMilestones++]->gift->Play("Punch");
                 }
             }});
    }

    /// One tooltip at a time: a tap opens this one, a second closes it, and it goes by itself.
    void Toggle(Ref<GameObject> tooltip) {
        // Read before everything is hidden below; afterwards each tooltip would look closed, and a
        // second tap would open it again.
        const bool wasShown = tooltip->IsActiveSelf();
        dayRewardTooltip->SetActive(false);
        for (const auto& view : shownMilestones) view->tooltip->SetActive(false);
        if (wasShown) return;
        tooltip->SetActive(true);
        After(tooltipSeconds, {this, [tooltip] { tooltip->SetActive(false); }});
    }

    void Update() override {
        // Unscaled time keeps the countdown running at its own pace when the game's time is slowed
        // or stopped.
        timerCountdown -= Clock::UnscaledDeltaTime();
        if (timerCountdown <= 0) ShowTime();
    }

    // Also sets the next refresh, half a second on, so a direct call and one from Update keep the
    // same rhythm.
    void ShowTime() {
        timerCountdown = 0.5f;
        // Counts to the end of the calendar's own today, the day its cells were drawn for. With
        // that date at midnight and the time at 21:30, 9000 seconds are left.
        const auto end =
            KVRManager::DateOf(KVRManager::Me().Data().currentProgress.currentDate).AddDays(1);
        const double left = (end - ServerTime::OptionBasedTime()).TotalSeconds();
        timerText->SetText(core::GetRemainingTimeIn2digit(left));
    }

    // A day that cannot be chosen leaves the earlier choice and the panel as they were. Otherwise
    // the mark moves, the day gets its restaurant, and the manager is told of both.
    void Choose(Ref<DayCellView> cell) {
        if (!cell->CanBeChosen()) return;
        if (chosen) chosen->SetSelected(false);
        chosen = cell;
        cell->SetSelected(true);
        auto& manager = KVRManager::Me();
        const DayRestaurant restaurant = RestaurantOfDay(cell->dayKey);
        // The manager has to know the day and its restaurant before ShowPanel runs, because the
        // panel reads the selection, the waves won and the payment back from it.
        manager.Select({cell->dayKey, cell->dayIndex, restaurant.worldId, restaurant.restaurantId});
        manager.LoadKVR(restaurant.worldId, restaurant.restaurantId);
        ShowPanel();
    }

    void ShowPanel() {
        auto& manager = KVRManager::Me();
        SelectedDay day = manager.Selected();
        // With today's day done and nothing chosen, the panel tells of today, and where it was
        // played if that is still known. Today is a day of the calendar even with the clock put
        // back: the calendar stays on the day it last stood at.
        bool isPlaceKnown = chosen || todayCell;
        // Here the flag says only that there is a day to name. The block below may narrow it to
        // whether that day's restaurant is known, so the title can show without the restaurant's
        // name.
        dayTitle->Object()->SetActive(isPlaceKnown);
        if (!chosen && todayCell) {
            day = {todayCell->dayKey, todayCell->dayIndex, day.worldId, day.restaurantId};
            const auto& played = manager.Data().currentProgress.progress;
            const auto found = played.find(todayCell->dayKey);
            // An entry alone is not enough: a world of 0 counts as no recorded place, and the
            // restaurant's name is then hidden.
            isPlaceKnown = found != played.end() && found->second.worldId > 0;
            if (isPlaceKnown) {
                day.worldId = static_cast<unsigned>(found->second.worldId);
                day.restaurantId = static_cast<unsigned>(found->second.restaurantId);
            }
        }
        restaurantText->Object()->SetActive(isPlaceKnown);
        // The choice is tested first, so with nothing chosen the panel counts as done without
        // asking the manager, and Play is disabled.
        const bool isDone = !chosen || manager.DidCompleteSelectedWave();
        completedMark->SetActive(isDone);
        btnPlay->SetInteractable(!isDone);
        btnPlay->SetLabel(isDone ? core::Localize("CompletedBtn")
                                 : core::Localize("KVRCalendarPlayBtn", day.dayIndex));
        dayTitle->SetText(core::Localize("KVRDayTitle", day.dayIndex));
        restaurantText->SetText(core::Localize(
            Format("RestaurantName{0}", Progress::GetRestaurantId(day.worldId, day.restaurantId))));
        // A completed day shows no progress line, nor does one with no wave won yet.
        const int wavesWon = chosen && !isDone ? manager.GetCurrentWave() : 0;
        dayProgressText->Object()->SetActive(wavesWon > 0);
        dayProgressText->SetText(core::Localize("KVRDayProgress", wavesWon, manager.MaxWaves()));
        const bool isPast = chosen && chosen->state == DayState::Past;
        // The price goes away once the day is paid for, so a paid day that was broken off can be
        // taken up again without another charge.
        playPrice->SetActive(isPast && !isDone && !manager.IsWavePaid());
        if (isPast) playPriceText->SetText(ToString(PriceOf(*chosen)));
    }

    int PriceOf(const DayCellView& cell) const {
        const DayKey today = KVRManager::Me().Data().currentProgress.currentDate;
        // Day keys count seconds, and a day has 86400 of them: a cell three days back differs by
        // 259200, which gives 3. Both callers ask only for past days, so the result is at least 1.
        const auto daysBack = static_cast<int>((today - cell.dayKey) / 86400);
        return MissedDayPrice(*KVRCommonData::Get(), daysBack);
    }

    void Play() {
        auto& manager = KVRManager::Me();
        // The lesson's signal comes here without passing the button, so a disabled Play is not
        // enough to stop a day that is missing or already completed.
        if (!chosen || manager.DidCompleteSelectedWave()) return;
        if (chosen->state == DayState::Past && !manager.IsWavePaid()) {
            const int price = PriceOf(*chosen);
            // The day goes on only from Success. The return below keeps it from starting before
            // the gems are spent, or without them.
            SpendForDay({.currencies = {economy::Gems(static_cast<std::uint32_t>(price))},
                         .source = "day_unlock",
                         .itemPurchased = ToString(chosen->dayIndex),
                         .Success = {this, [this, price] {
                                         // The price is noted before the day starts, since
                                         // StartDay gives held gems back if it cannot start. The
                                         // captured price is the amount that was charged, even if
                                         // the calendar's today has moved on since.
                                         KVRManager::Me().HoldRefund(price);
                                         PlayChosen();
                                     }}});
            return;
        }
        PlayChosen();
    }

    /// With waves already won, the player chooses between resuming and starting over.
    void PlayChosen() {
        auto& manager = KVRManager::Me();
        // A paid day is asked about first, so it resumes at once and skips the choice that won
        // waves would otherwise bring up.
        if (manager.IsWavePaid()) return StartDay(*this, DayStart::Resumed);
        if (manager.GetCurrentWave() > 0) return flow::Raise(*this, kOpenRestoreEvent);
        // A copy, taken before the progress is forgotten, so the load that follows still has the
        // day's world and restaurant.
        const SelectedDay day = manager.Selected();
        manager.ForgetDayProgress();
        manager.LoadKVR(day.worldId, day.restaurantId);
        StartDay(*this);
    }

    Ref<GameObject> grid;
    Template<DayCellView> dayCell;
    Ref<Button> btnPlay;
    Ref<GameObject> playPrice;
    Ref<Text> playPriceText;
    Ref<Text> restaurantText;
    Ref<Text> dayProgressText;
    Ref<Text> dayTitle;
    Ref<Text> timerText;
    Ref<Text> progressText;
    Ref<Image> progressBar;
    Ref<GameObject> completedMark;
    Ref<GameObject> milestones;
    Template<MilestoneView> milestone;

    Ref<Button> btnDayReward;
    Ref<GameObject> dayRewardTooltip;
    Ref<GameObject> dayRewardPieces;
    Template<RewardPieceView> rewardPiece;
    /// What the calendar's lesson points at on today's day.
    Template<Component> todayMarker;
    float tooltipSeconds = 4;
    static constexpr float kStretchSeconds = 0.3f;
    // Milestones the bar has passed since it began to fill, and so also the index of the next one.
    std::size_t reachedMilestones = 0;
    bool isGiftOpening = false;
    ui::TapBlock giftHold;

    // In order of date, so the cell at index 0 is day 1.
    std::vector<Ref<DayCellView>> cells;
    // Index for index with the settings' percentages; the bar's tween, the claimed marks and
    // OpenGift all rely on that.
    std::vector<Ref<MilestoneView>> shownMilestones;
    // Empty while today is completed, or is no day of this calendar, and the player has picked no
    // other day.
    Ref<DayCellView> chosen;
    // Set even if today is completed, so the panel can still tell of it.
    Ref<DayCellView> todayCell;
    float timerCountdown = 0;
};
REGISTER(CalendarView);

/// How the calendar works.
class CalendarInfoUI : public ui::UI {
    COMPONENT(CalendarInfoUI, UI)

    void OnInitialize() override { Fire(analytics::ScreenParameters{{"kvr_info", "kvr"}, {}}); }
};
REGISTER(CalendarInfoUI);

// Lets code that has only the header ask about the gift, without knowing the view's class.
bool IsMilestoneGiftOpening() { return CalendarView::IsGiftOpening(); }

}  // namespace corvane::calendar
