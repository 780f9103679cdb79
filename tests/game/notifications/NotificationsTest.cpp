/*
 * Checks the reminders that bring a player back: the delay worked out from a configured time and
 * unit, their scheduling when the game loses focus or quits, their cancelling on return, and what
 * a clicked one leaves in the log. The later tests instantiate the boot prefab, step it, drive it
 * through Frame's notifications and read the outcome from the platform's list.
 */
#include "engine/scene/Frame.h"
#include "engine/support/Preferences.h"
#include "game/notifications/Notifications.h"
#include "support/Scene.h"

namespace corvane::notifications {
namespace {

TEST(Notifications, AReminderWaitsItsTimeInItsUnit) {
    struct Case {
        const char* time;
        const char* format;
        std::optional<double> seconds;
    };
    // A unit may be a name or a number: "2" counts minutes, so 1 gives 60 seconds, and "3" counts
    // seconds, so 7 stays 7. A time that is no number gives no delay.
    const Case cases[] = {
        {"2", "Hours", 7200},
        {"1", "Days", 86400},
        {"5", "Minutes", 300},
        {"1", "2", 60},
        {"7", "3", 7},
        {"1", "Seconds", 86400},  // a unit of no known name counts as days
        {"x", "Hours", std::nullopt},
    };
    for (const auto& [time, format, seconds] : cases) {
        const auto delay = DelayOf({.Time = time, .TimeFormat = format});
        // Stops at a mismatch, so that below a delay always comes with expected seconds to
        // dereference.
        ASSERT_EQ(delay.has_value(), seconds.has_value()) << time << format;
        if (delay) {
            EXPECT_DOUBLE_EQ(delay->TotalSeconds(), *seconds) << time << format;
        }
    }
}

// Cancelled notifications stay in the list, so its size alone would not tell what is still to
// come.
std::size_t InState(platform::NotificationState state) {
    std::size_t count = 0;
    for (const auto& notification : platform::LocalNotifications::List())
        count += notification.state == state;
    return count;
}

TEST(Notifications, ALeaveSchedulesOnceAndAReturnCancelsAll) {
    platform::LocalNotifications::UseNoDesktop();
    Template<>("Notifications.in-boot").Instantiate();
    test::Step(3);
    using enum platform::NotificationState;
    Frame::NotifyFocus(false);
    EXPECT_EQ(InState(Scheduled), 2u) << "the two reminders of the configuration";
    Frame::NotifyFocus(true);
    EXPECT_EQ(InState(Scheduled), 0u);
    EXPECT_EQ(InState(Cancelled), 2u);

    // A quit schedules its set; the loss of focus that follows it, none.
    Frame::NotifyQuit();
    Frame::NotifyFocus(false);
    EXPECT_EQ(InState(Scheduled), 2u);
    Frame::NotifyFocus(true);

    for (const char* off : {"false", "no"}) {
        Preferences::SetString("NotificationStatus", off);
        Frame::NotifyFocus(false);
        EXPECT_EQ(InState(Scheduled), 0u) << off;
        // Focus comes back before the next value is tried, so each round begins with a real loss
        // of focus.
        Frame::NotifyFocus(true);
    }
}

// Static, so that the listener, which captures nothing, can reach it and it outlives the test's
// body.
std::vector<std::string>& Heard() {
    static std::vector<std::string> lines;
    return lines;
}

TEST(Notifications, AClickedReminderBringsTheGameBackAndOnlyTellsTheLog) {
    platform::LocalNotifications::UseNoDesktop();
    Log::AddListener([](Log::Level, std::string_view, std::string_view line) {
        if (line.starts_with("Push Notification Rewards")) Heard().emplace_back(line);
    });
    Template<>("Notifications.in-boot").Instantiate();
    test::Step(3);
    Frame::NotifyFocus(false);
    // Two days, 172800 seconds, make reminders due before they are delivered and the newest shown
    // is clicked.
    Clock::Skip(2 * 86400);
    platform::LocalNotifications::DeliverDue();
    platform::LocalNotifications::ClickNewestShown();
    Frame::NotifyFocus(true);
    EXPECT_EQ(Heard(), std::vector<std::string>{"Push Notification Rewards :: generic_day1"});
    EXPECT_EQ(InState(platform::NotificationState::Shown), 0u) << "the return closes it";

    // With no new click, the earlier one must not be told again, so the count stays at one.
    Frame::NotifyFocus(false);
    Frame::NotifyFocus(true);
    EXPECT_EQ(Heard().size(), 1u) << "a return of the player's own tells nothing";
}

}  // namespace
}  // namespace corvane::notifications
