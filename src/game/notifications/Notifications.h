#pragma once

// Local notifications that call the player back after they leave: reminders from configuration,
// and the moments the lives are full, the last upgrade arrives, or the superfans have come.

#include <optional>
#include <string>
#include <vector>

#include "game/core/Core.h"
#include "platform/notifications/LocalNotifications.h"

namespace corvane::notifications {

ENUM(NotificationType, NONE = -1, GENERIC = 0, LIFERESTORE = 1, ItemUpgraded = 2,
     SUPERFAN_HELP_FULL = 3);
ENUM(TimeFormat, Days = 0, Hours = 1, Minutes = 2);

/// One configured notification.
struct LocalNotification {
    std::string Time;        ///< a whole number of `TimeFormat` units; reminders only
    std::string TimeFormat;  ///< "Days", "Hours", "Minutes", or a number
    NotificationType Type = NotificationType::NONE;
    std::string Title;
    std::string Message;
    std::string TitleKey;    ///< empty: `Title` as it stands
    std::string MessageKey;  ///< empty: `Message` as it stands
    std::string Rewarded;    ///< handed back when the notification opens the game
    std::string ImageName;
    std::string Identifier;
    FIELDS(Time, TimeFormat, Type, Title, Message, TitleKey, MessageKey, Rewarded, ImageName,
           Identifier)
};

struct NotificationData {
    std::vector<LocalNotification> LocalNotifications;
    FIELDS(LocalNotifications)
};

/// The departure: every trigger schedules what it has.
struct TriggerNotificationSignal {};

/// The notification being built, shared by all triggers.
struct GameNotification {
    std::string Id;
    std::string Title;
    std::string Body;
    std::optional<engine::DateTime> DeliveryTime;  ///< the device's local time
    platform::NotificationStyle Style = platform::NotificationStyle::None;
    std::string SmallIcon;
    std::string IntentData;
};

/// Where notifications go.
class IGameNotificationPlatform {
public:
    virtual ~IGameNotificationPlatform() = default;
    virtual GameNotification CreateNotification() = 0;
    virtual void ScheduleNotification(const GameNotification& notification) = 0;
    virtual void CancelAllScheduledNotifications() = 0;
};

/// Seconds in `time` units of `format`: a day, an hour or a minute; any other unit is seconds.
double ConvertTimeToSeconds(int time, int format);
/// The delay of a reminder, from its `Time` and `TimeFormat`; none for a `Time` that is no whole
/// number.
std::optional<engine::TimeSpan> DelayOf(const LocalNotification& entry);
/// The preference "NotificationStatus" is absent or "true".
bool IsNotificationEnabled();

}  // namespace corvane::notifications
