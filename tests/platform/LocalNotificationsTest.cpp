/*
 * Takes local notifications through scheduling, showing, clicking and cancelling, with a clock
 * that the tests move forward themselves. A channel has to be registered before anything can be
 * scheduled on it, and nothing turns from scheduled to shown until DeliverDue is called. The tests
 * judge the outcome by the kept list, where cancelled entries stay with their new state.
 */
#include "engine/support/Clock.h"
#include "engine/support/Files.h"
#include "engine/support/Paths.h"
#include "platform/notifications/LocalNotifications.h"
#include "support/Scene.h"

namespace corvane::platform {
namespace {

LocalNotification At(std::int64_t fireTime, const char* channel = "c") {
    LocalNotification notification;
    notification.channel = channel;
    notification.title = "Come back";
    notification.fireTime = fireTime;
    return notification;
}

std::vector<NotificationState> States() {
    std::vector<NotificationState> states;
    for (const auto& notification : LocalNotifications::List())
        states.push_back(notification.state);
    return states;
}

TEST(LocalNotifications, AreKeptInTheDataFolderShownWhenDueAndCancelled) {
    LocalNotifications::UseNoDesktop();
    const std::int64_t now = engine::Clock::UtcNow().UnixSeconds();
    // Asked before the channel is registered, so it is refused and leaves no entry in the list
    // compared below.
    EXPECT_FALSE(LocalNotifications::Schedule(At(now))) << "no such channel";
    LocalNotifications::RegisterChannel({"c", "Default", "", NotificationImportance::High});
    ASSERT_TRUE(LocalNotifications::Schedule(At(now + 60)));
    ASSERT_TRUE(LocalNotifications::Schedule(At(now + 3600)));
    // 120 seconds pass the first time, 60, but not the second, 3600, so one notification is shown
    // and the other stays scheduled.
    engine::Clock::Skip(120);
    LocalNotifications::DeliverDue();
    using enum NotificationState;
    EXPECT_EQ(States(), (std::vector{Shown, Scheduled}));
    EXPECT_FALSE(LocalNotifications::List().front().onDesktop) << "this desktop has no service";

    // Each cancel touches one state only: this one leaves the shown entry alone, and the next one
    // takes it.
    LocalNotifications::CancelAllScheduled();
    EXPECT_EQ(States(), (std::vector{Shown, Cancelled}));
    LocalNotifications::CancelAllDisplayed();
    EXPECT_EQ(States(), (std::vector{Cancelled, Cancelled}));

    // A damaged list is set aside, and the next notification starts a new one.
    engine::WriteFile(engine::Paths::Data() + "/notifications.json", "{not json");
    // The copy beside the list goes too, so that there is no older list to fall back on.
    engine::RemovePath(engine::Paths::Data() + "/notifications.json.bak");
    EXPECT_TRUE(LocalNotifications::List().empty());
    EXPECT_FALSE(LocalNotifications::Schedule(At(now))) << "its channels went with it";
}

TEST(LocalNotifications, AClickHandsBackWhatTheNotificationCarriesOnce) {
    LocalNotifications::UseNoDesktop();
    LocalNotifications::RegisterChannel({"c", "Default", "", NotificationImportance::High});
    const std::int64_t now = engine::Clock::UtcNow().UnixSeconds();
    // Both are due at the same second, so the newest is told by the order of scheduling.
    for (const char* data : {"first", "second"}) {
        auto notification = At(now);
        notification.intentData = data;
        LocalNotifications::Schedule(notification);
    }
    LocalNotifications::ClickNewestShown();
    EXPECT_FALSE(LocalNotifications::TakeOpened()) << "nothing shows yet";

    LocalNotifications::DeliverDue();
    LocalNotifications::ClickNewestShown();
    EXPECT_EQ(LocalNotifications::LastIntentData(), "second");
    // The two takers keep separate marks: using up the click here leaves it for TakeOpenedData.
    EXPECT_TRUE(LocalNotifications::TakeOpened());
    EXPECT_FALSE(LocalNotifications::TakeOpened());
    EXPECT_TRUE(LocalNotifications::TakeOpenedData()) << "each taker hears the click once";
    EXPECT_FALSE(LocalNotifications::TakeOpenedData());
}

TEST(LocalNotifications, KeepOnlyTheNewestWhenTheListIsFull) {
    LocalNotifications::RegisterChannel({"c", "Default", "", NotificationImportance::High});
    // Five more than fit, with the round's number as the time to fire. The entries 0 to 4 must
    // drop out, so the oldest one left fires at 5. Each is cancelled at once, which shows that
    // cancelled entries count towards the limit.
    for (std::size_t i = 0; i < LocalNotifications::kMostKept + 5; ++i) {
        LocalNotifications::Schedule(At(static_cast<std::int64_t>(i)));
        LocalNotifications::CancelAllScheduled();
    }
    const auto list = LocalNotifications::List();
    ASSERT_EQ(list.size(), LocalNotifications::kMostKept);
    EXPECT_EQ(list.front().fireTime, 5);
}

}  // namespace
}  // namespace corvane::platform
