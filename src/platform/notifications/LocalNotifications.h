#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/reflect/Enum.h"
#include "engine/reflect/Fields.h"

namespace corvane::platform {

ENUM(NotificationStyle, None = 0, BigPictureStyle = 1, BigTextStyle = 2);
ENUM(NotificationImportance, None = 0, Low = 2, Default = 3, High = 4);
ENUM(NotificationState, Scheduled, Shown, Cancelled);
ENUM(NotificationPermission, NotRequested = 0, Allowed = 1, Denied = 2, DeniedDontAskAgain = 3,
     RequestPending = 4, NotificationsBlockedForApp = 5);

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    NotificationImportance importance = NotificationImportance::Default;
    FIELDS(id, name, description, importance)
};

/// One notification, as the list in the data folder keeps it.
struct LocalNotification {
    std::string channel;
    std::string title;
    std::string text;
    std::string smallIcon;
    std::string intentData;  ///< handed back when the notification opens the game
    NotificationStyle style = NotificationStyle::None;
    std::int64_t fireTime = 0;  ///< epoch seconds, UTC
    NotificationState state = NotificationState::Scheduled;
    bool onDesktop = false;  ///< shown by the desktop's notification service
    FIELDS(channel, title, text, smallIcon, intentData, style, fireTime, state, onDesktop)
};

/// The device's local notifications. They are kept in `<data>/notifications.json`; one whose time
/// comes while the game runs in the background is shown by the desktop's notification service,
/// where there is one (it is looked for at run time and never needed).
class LocalNotifications {
public:
    /// The most kept in the list; the oldest that are no longer scheduled go first.
    static constexpr std::size_t kMostKept = 64;

    static void RegisterChannel(const NotificationChannel& channel);
    static void DeleteChannel(const std::string& id);
    /// False when there is no such channel: nothing is scheduled.
    static bool Schedule(LocalNotification notification);
    /// Those still waiting.
    static void CancelAllScheduled();
    /// Those on the screen.
    static void CancelAllDisplayed();
    /// Shows those whose time has come; the game calls it while it runs.
    static void DeliverDue();
    /// Whatever the list holds, oldest first.
    static std::vector<LocalNotification> List();
    /// The data of the last notification that the player clicked on the desktop; empty before.
    static std::string LastIntentData();
    /// True once for each click on a notification on the desktop: the game is to come to the
    /// front. It looks for clicks first, so the loop calls it every frame.
    static bool TakeOpened();
    /// True once for each click, for the one who tells the log what it carried.
    static bool TakeOpenedData();
    /// For tests: a click on the newest notification that shows, even with no desktop.
    static void ClickNewestShown();
    /// The desktop asks nobody: allowed where it can show notifications.
    static NotificationPermission RequestPermission();
    /// For tests: no desktop service, even if there is one.
    static void UseNoDesktop();
};

}  // namespace corvane::platform
