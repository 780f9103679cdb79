// "expect notifications STATE N": the list of the device's notifications holds N in that state
// (Scheduled, Shown, Cancelled).

#include <algorithm>

#include "game/core/drive/Command.h"
#include "platform/notifications/LocalNotifications.h"

namespace corvane::drive {
namespace {

void ExpectNotifications(Driver&, const Arguments& arguments) {
    const auto state = engine::ParseEnum<platform::NotificationState>(arguments.Word(0));
    if (!state) throw Failure("no such state of a notification: " + arguments.Word(0));
    const auto list = platform::LocalNotifications::List();
    const auto count = std::ranges::count(list, *state, &platform::LocalNotification::state);
    const auto wanted = static_cast<long>(arguments.Number(1));
    if (count != wanted) {
        throw Failure("there are " + std::to_string(count) + " " + arguments.Word(0) +
                      " notifications, not " + std::to_string(wanted));
    }
}

const Command commands[] = {{"expect notifications", ExpectNotifications}};

}  // namespace
}  // namespace corvane::drive
