/*
 * Keeps the notification channels and notifications in one JSON file, and shows what is due
 * through libnotify, loaded at run time. No copy of the list stays in memory: an operation loads
 * the file, changes it and stores it whole, so entries outlive the process. An entry starts as
 * Scheduled, DeliverDue turns it to Shown, and the cancel calls turn either into Cancelled without
 * removing it. Clicks travel apart from the file: the library's callback fills a single record in
 * memory, whose flags the Take calls lower after running the event loop.
 */
#include "platform/notifications/LocalNotifications.h"

#include <dlfcn.h>

#include <algorithm>
#include <utility>

#include "engine/reflect/Serialize.h"
#include "engine/support/Clock.h"
#include "engine/support/Files.h"
#include "engine/support/Log.h"
#include "engine/support/Paths.h"

namespace corvane::platform {
namespace {

constexpr char kTag[] = "Notifications";
constexpr char kFile[] = "notifications.json";

struct Kept {
    std::vector<NotificationChannel> channels;
    std::vector<LocalNotification> notifications;
    FIELDS(channels, notifications)
};

std::string PathOfList() { return engine::Paths::Data() + "/" + kFile; }

bool IsWhole(const std::string& bytes) { return engine::TryFromJsonText<Kept>(bytes).has_value(); }

Kept Load() {
    const auto bytes = engine::ReadGuardedFile(PathOfList(), &IsWhole);
    return bytes ? engine::TryFromJsonText<Kept>(*bytes).value_or(Kept{}) : Kept{};
}

// New entries are appended, so the first match is the oldest. With 65 entries of which the first
// two are Scheduled and the third Cancelled, the third is erased; only if all 65 are Scheduled
// does the first go.
void Store(Kept kept) {
    auto& list = kept.notifications;
    while (list.size() > LocalNotifications::kMostKept) {
        const auto old = std::ranges::find_if(list, [](const LocalNotification& n) {
            return n.state != NotificationState::Scheduled;
        });
        list.erase(old == list.end() ? list.begin() : old);
    }
    engine::WriteGuardedFile(PathOfList(), engine::ToJson(kept).Dump());
}

/// What the player's last click on a notification left.
struct Opened {
    std::string intentData;
    // One click raises both flags, and each is lowered by its own reader, so bringing the game
    // forward does not hide the click from the log.
    bool isForFront = false;
    bool isForLog = false;
};

Opened& LastOpened() {
    static Opened opened;
    return opened;
}

void OnOpened(std::string intentData) { LastOpened() = {std::move(intentData), true, true}; }

/// The desktop's notification service, reached at run time through its library.
class Desktop {
public:
    static Desktop& Me() {
        static Desktop desktop;
        return desktop;
    }

    // The list keeps the reference that the library handed out, for CloseAll to release; a
    // notification that failed to show is released here instead.
    bool Show(const LocalNotification& notification) {
        if (!IsThere()) return false;
        void* shown =
            newNotification(notification.title.c_str(), notification.text.c_str(), nullptr);
        if (!shown) return false;
        // A click on the notification itself is its "default" action.
        if (addAction) addAction(shown, "default", "Open", &OnClick, nullptr, nullptr);
        const bool ok = show(shown, nullptr) != 0;
        if (ok)
            onScreen.push_back({shown, notification.intentData});
        else
            unref(shown);
        return ok;
    }

    void CloseAll() {
        // The list is emptied before the first close, so a click handled meanwhile finds no entry
        // whose notification is already released.
        for (const OnScreen& shown : std::exchange(onScreen, {})) {
            close(shown.notification, nullptr);
            unref(shown.notification);
        }
    }

    /// The service's answers, clicks among them, wait in the main context until it is run.
    void HearClicks() {
        if (onScreen.empty() || !iterate) return;
        // The zero asks for no blocking, and the loop ends as soon as nothing was dispatched; the
        // cap of 16 keeps a flood of events from holding up the frame.
        for (int i = 0; i < kMostEventsAFrame && iterate(nullptr, 0) != 0; ++i) {
        }
    }

    bool IsThere() {
        if (isDisabled) return false;
        if (!isLooked) Look();
        return library != nullptr;
    }

    bool isDisabled = false;

private:
    using Init = int (*)(const char*);
    using New = void* (*)(const char*, const char*, const char*);
    using Act = int (*)(void*, void**);
    using Unref = void (*)(void*);
    using Clicked = void (*)(void*, char*, void*);
    using AddAction = void (*)(void*, const char*, const char*, Clicked, void*, void (*)(void*));
    using Iterate = int (*)(void*, int);

    struct OnScreen {
        void* notification;
        std::string intentData;
    };

    static constexpr int kMostEventsAFrame = 16;

    static void OnClick(void* clicked, char*, void*) {
        auto& shown = Me().onScreen;
        const auto found = std::ranges::find(shown, clicked, &OnScreen::notification);
        if (found != shown.end()) OnOpened(found->intentData);
    }

    void Look() {
        // Set before the attempt, so a failed look is not repeated for the rest of the run.
        isLooked = true;
        // RTLD_GLOBAL also exposes the GLib symbols that libnotify brings along, which the
        // RTLD_DEFAULT lookups below depend on.
        library = dlopen("libnotify.so.4", RTLD_NOW | RTLD_GLOBAL);
        if (!library) return engine::Log::Info(kTag, "No desktop notification service");
        const auto init = reinterpret_cast<Init>(dlsym(library, "notify_init"));
        newNotification = reinterpret_cast<New>(dlsym(library, "notify_notification_new"));
        show = reinterpret_cast<Act>(dlsym(library, "notify_notification_show"));
        close = reinterpret_cast<Act>(dlsym(library, "notify_notification_close"));
        unref = reinterpret_cast<Unref>(dlsym(RTLD_DEFAULT, "g_object_unref"));
        // Without these a notification still shows; a click on it just opens nothing.
        addAction = reinterpret_cast<AddAction>(dlsym(library, "notify_notification_add_action"));
        iterate = reinterpret_cast<Iterate>(dlsym(RTLD_DEFAULT, "g_main_context_iteration"));
        // Init comes last in the chain, so it is called only when every required function was
        // found. A failure resets `library`, and that null is what keeps Show from using the
        // pointers left over.
        if (!init || !newNotification || !show || !close || !unref || init("Zivoduv") == 0) {
            engine::Log::Warning(kTag, "The desktop notification service did not start");
            dlclose(library);
            library = nullptr;
        }
    }

    void* library = nullptr;
    bool isLooked = false;
    New newNotification = nullptr;
    Act show = nullptr;
    Act close = nullptr;
    Unref unref = nullptr;
    AddAction addAction = nullptr;
    Iterate iterate = nullptr;
    std::vector<OnScreen> onScreen;
};

}  // namespace

// Each launch registers its channels and cancels what is left, so the list is written only when
// that changes it.
void LocalNotifications::RegisterChannel(const NotificationChannel& channel) {
    Kept kept = Load();
    const auto same = [&](const NotificationChannel& c) {
        return c.id == channel.id && c.name == channel.name &&
               c.description == channel.description && c.importance == channel.importance;
    };
    // Skips the write only if exactly one entry has this id and all its fields match; a changed or
    // doubled channel is replaced by a single new entry.
    if (std::ranges::count_if(kept.channels, same) == 1 &&
        std::ranges::count(kept.channels, channel.id, &NotificationChannel::id) == 1)
        return;
    std::erase_if(kept.channels, [&](const NotificationChannel& c) { return c.id == channel.id; });
    kept.channels.push_back(channel);
    Store(std::move(kept));
}

// Notifications already scheduled on the channel stay, and DeliverDue does not look at channels,
// so they still come up.
void LocalNotifications::DeleteChannel(const std::string& id) {
    Kept kept = Load();
    std::erase_if(kept.channels, [&](const NotificationChannel& c) { return c.id == id; });
    Store(std::move(kept));
}

bool LocalNotifications::Schedule(LocalNotification notification) {
    Kept kept = Load();
    if (std::ranges::none_of(kept.channels, [&](const NotificationChannel& c) {
            return c.id == notification.channel;
        })) {
        engine::Log::Warning(kTag, "No channel " + notification.channel + ": nothing scheduled");
        return false;
    }
    notification.state = NotificationState::Scheduled;
    notification.onDesktop = false;
    kept.notifications.push_back(std::move(notification));
    Store(std::move(kept));
    return true;
}

namespace {

void CancelAll(NotificationState state) {
    Kept kept = Load();
    bool changed = false;
    for (auto& notification : kept.notifications) {
        if (notification.state != state) continue;
        // Marked, not erased: the entry stays visible in List and becomes one of the first that
        // Store drops when the list is full.
        notification.state = NotificationState::Cancelled;
        changed = true;
    }
    if (changed) Store(std::move(kept));
}

}  // namespace

void LocalNotifications::CancelAllScheduled() { CancelAll(NotificationState::Scheduled); }

// The closing reaches only what this process put up, while the marking also covers entries left as
// Shown by an earlier launch.
void LocalNotifications::CancelAllDisplayed() {
    Desktop::Me().CloseAll();
    CancelAll(NotificationState::Shown);
}

void LocalNotifications::DeliverDue() {
    Kept kept = Load();
    const std::int64_t now = engine::Clock::UtcNow().UnixSeconds();
    bool changed = false;
    for (auto& notification : kept.notifications) {
        if (notification.state != NotificationState::Scheduled || notification.fireTime > now)
            continue;
        notification.state = NotificationState::Shown;
        // An entry counts as Shown even when the desktop refused it, so it is tried once;
        // `onDesktop` records whether the service took it.
        notification.onDesktop = Desktop::Me().Show(notification);
        changed = true;
    }
    if (changed) Store(std::move(kept));
}

std::vector<LocalNotification> LocalNotifications::List() { return Load().notifications; }

std::string LocalNotifications::LastIntentData() { return LastOpened().intentData; }

bool LocalNotifications::TakeOpened() {
    Desktop::Me().HearClicks();
    return std::exchange(LastOpened().isForFront, false);
}

bool LocalNotifications::TakeOpenedData() {
    Desktop::Me().HearClicks();
    return std::exchange(LastOpened().isForLog, false);
}

// Newest means last scheduled, since the list is in that order, not last to come up. The entry
// stays Shown.
void LocalNotifications::ClickNewestShown() {
    const auto list = List();
    const auto shown = std::ranges::find(list.rbegin(), list.rend(), NotificationState::Shown,
                                         &LocalNotification::state);
    if (shown != list.rend()) OnOpened(shown->intentData);
}

NotificationPermission LocalNotifications::RequestPermission() {
    return Desktop::Me().IsThere() ? NotificationPermission::Allowed
                                   : NotificationPermission::NotificationsBlockedForApp;
}

void LocalNotifications::UseNoDesktop() { Desktop::Me().isDisabled = true; }

}  // namespace corvane::platform
