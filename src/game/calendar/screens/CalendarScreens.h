#pragma once

#include "game/calendar/core/CalendarRecord.h"
#include "game/core/states/StateEvent.h"
#include "game/persistence/economy/CurrencySignals.h"

namespace corvane::calendar {

/// The events of the mode's screens; content/calendar/Calendar.flow.xml says where each leads.
inline const flow::Event kOpenCalendarEvent{"OpenCalendar"};
inline const flow::Event kOpenRestoreEvent{"OpenCalendarRestore"};
inline const flow::Event kShowWaveStartEvent{"ShowCalendarWaveStart"};
inline const flow::Event kShowUpgradePickEvent{"ShowCalendarUpgradePick"};
inline const flow::Event kConfirmLeaveDayEvent{"ConfirmLeaveCalendarDay"};
inline const flow::Event kShowDayCompleteEvent{"ShowCalendarDayComplete"};
inline const flow::Event kShowNoInternetEvent{"ShowCalendarNoInternet"};
inline const flow::Event kBoosterLessonEvent{"ShowCalendarBoosterLesson"};
inline const flow::Event kBossLessonEvent{"ShowCalendarBossLesson"};
inline const flow::Event kUpgradeLessonEvent{"ShowCalendarUpgradeLesson"};

/// How a day is come to: analytics hear of a day's start, and of a resumed day's only when its
/// restaurant must be fetched first; another try at that fetch is no new start.
ENUM(DayStart, Fresh, Resumed, Retried);

/// Starts the chosen day's next wave, once its restaurant is known to be playable. Gems held to
/// reach it come back if it cannot start.
void StartDay(const Component& from, DayStart start = DayStart::Fresh);

/// Spends for the chosen day, told as its restaurant's; a store opened for want of gems is the
/// calendar's.
void SpendForDay(economy::CurrencyConsumer spending);

/// Leaves the waves for the map, which opens the calendar again.
void LeaveDay(const Component& from);

/// The completed days that a milestone of this percentage of the calendar takes.
int MilestoneDays(int percentage);

/// Claims the first milestone whose days are complete and whose gift is still closed, and shows
/// it. One at a time: the next waits until its popup has closed. False if none is due.
bool ClaimNextMilestone(const Component& from);

/// Steps of the calendar's tutorial that the player has been through, in order; "tutorials seen"
/// is a player who needs none.
int TutorialStepsDone();
/// Pushes the lesson of this step over its screen, if it is the next one due.
void OfferLesson(const Component& from, int step, const flow::Event& event);

/// The calendar's lesson has pointed at today's day, and the player tapped it: the day plays.
struct StartKvrGameplay {};

/// A milestone's gift has been claimed.
struct MilestoneClaimedSignal {};

/// While a claimed milestone's gift opens on the calendar's bar, before its reward shows.
bool IsMilestoneGiftOpening();

/// Asked once a milestone is claimed: a calendar on screen opens that milestone's gift on its bar,
/// then shows the reward. Unanswered, the reward shows at once.
struct MilestoneGiftOpening {
    std::size_t milestone = 0;
    bool isOpening = false;
};

}  // namespace corvane::calendar
