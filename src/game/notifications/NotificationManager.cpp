// Schedules the notifications when the player leaves the game, and cancels them all when the
// player comes back.

#include <memory>

#include "engine/support/Clock.h"
#include "engine/support/Preferences.h"
#include "engine/support/Random.h"
#include "game/analytics/public/ZAVEventsManager.h"
#include "game/clans/public/SuperfanHelpBot.h"
#include "game/core/localization/Localize.h"
#include "game/core/upgrades/Upgrades.h"
#include "game/notifications/Notifications.h"
#include "game/persistence/configdownloads/ConfigDataAsset.h"
#include "game/persistence/economy/LifeSystem.h"
#include "game/ui/public/SettingsSignals.h"

namespace corvane::notifications {
namespace {

constexpr char kTag[] = "Notification";
// Registering, deleting and scheduling must agree on this id, or notifications would go to a
// channel that was never registered.
constexpr char kChannelId[] = "ZivoduvChannel";
constexpr char kNotificationKey[] = "NotificationStatus";
constexpr char kConfigPath[] = "ConfigSOs/LocalPushNotification/LocalPushNotificationConfig";
/// How often, in real seconds, the game looks for notifications that are due while it is away.
constexpr double kDeliverySeconds = 2;

/// The device's notifications, through its platform client.
class DeviceNotificationsPlatform : public IGameNotificationPlatform {
public:
    GameNotification CreateNotification() override { return {}; }

    // Copies the game's notification into the platform's form. Id is not passed on; here it only
    // serves the analytics event.
    void ScheduleNotification(const GameNotification& notification) override {
        platform::LocalNotification sent;
        sent.channel = kChannelId;
        sent.title = notification.Title;
        sent.text = notification.Body;
        sent.smallIcon = notification.SmallIcon;
        sent.intentData = notification.IntentData;
        sent.style = notification.Style;
        // DeliveryTime is local while the platform gets Unix seconds, so the offset is taken off:
        // 15:00 at UTC+2 is sent as 13:00 UTC. Without a time it is due now.
        const engine::DateTime local = notification.DeliveryTime.value_or(engine::Clock::Now());
        sent.fireTime = (local - engine::Clock::UtcOffset()).UnixSeconds();
        platform::LocalNotifications::Schedule(sent);
    }

    // Clears both those still waiting and those already on display, so nothing outdated is left
    // once the player is back.
    void CancelAllScheduledNotifications() override {
        platform::LocalNotifications::CancelAllScheduled();
        platform::LocalNotifications::CancelAllDisplayed();
    }
};

/// Reads the configuration once.
class NotificationDataHandler {
public:
    // The first call loads, later ones return the same object. Nothing reloads it, so the pointers
    // that First returns into its list stay valid as long as this handler lives.
    const NotificationData& Data() {
        if (!std::exchange(isDeserialized, true))
            notificationData = persistence::LoadConfigFromResources<NotificationData>(kConfigPath);
        return notificationData;
    }

private:
    bool isDeserialized = false;
    NotificationData notificationData;
};

/// One kind of notification: it hears the departure and schedules what it has.
class NotificationBaseState : public engine::Tracked {
public:
    // Keeps references only, so the notification, the platform and the data handler must outlive
    // each trigger. Subscribing here lets every kind be called through the virtual
    // RegisterNotification; the signal must not be fired until the derived object is complete.
    NotificationBaseState(GameNotification& gameNotification, IGameNotificationPlatform& platform,
                          NotificationDataHandler& dataHandler)
        : gameNotification(gameNotification), platform(platform), dataHandler(dataHandler) {
        SignalManager::Subscribe(this, &NotificationBaseState::RegisterNotification);
    }
    virtual ~NotificationBaseState() { SignalManager::UnsubscribeAll(this); }

    virtual void RegisterNotification(const TriggerNotificationSignal& signal) = 0;

protected:
    // Takes the first entry of the type in the configuration's order and ignores later ones; null
    // if there is none, which callers check.
    const LocalNotification* First(NotificationType type) {
        for (const auto& entry : dataHandler.Data().LocalNotifications)
            if (entry.Type == type) return &entry;
        return nullptr;
    }

    void SendNotification(const LocalNotification& entry) {
        const auto delay = DelayOf(entry);
        if (!delay) return Log::Error(kTag, "A reminder's Time is no whole number: " + entry.Time);
        SendNotification(*delay, entry);
    }

    // Fills the shared notification and schedules it at once. The time counts from now, and texts
    // with a key are localized, with the entry's plain text as the fallback.
    void SendNotification(engine::TimeSpan time, const LocalNotification& entry) {
        gameNotification.Id = engine::Random::Guid();
        gameNotification.Title =
            entry.TitleKey.empty() ? entry.Title : core::LocalizeOr(entry.TitleKey, entry.Title);
        gameNotification.Body = entry.MessageKey.empty()
                                    ? entry.Message
                                    : core::LocalizeOr(entry.MessageKey, entry.Message);
        gameNotification.DeliveryTime = engine::Clock::Now() + time;
        gameNotification.Style = platform::NotificationStyle::BigTextStyle;
        if (!entry.Rewarded.empty()) gameNotification.IntentData = entry.Rewarded;
        gameNotification.SmallIcon = entry.ImageName;
        platform.ScheduleNotification(gameNotification);
        // Sent when the notification is scheduled, so it also counts those cancelled before they
        // show.
        analytics::ZAVEventsManager::TrackEvent("notification_sent",
                                                {{"notification_id", gameNotification.Id},
                                                 {"notification_type", gameNotification.Title}});
    }

    GameNotification& gameNotification;
    IGameNotificationPlatform& platform;
    NotificationDataHandler& dataHandler;
};

// The only kind that uses every matching entry: each GENERIC one is scheduled after its own
// configured delay.
class TriggerGenericNotification : public NotificationBaseState {
public:
    using NotificationBaseState::NotificationBaseState;
    void RegisterNotification(const TriggerNotificationSignal&) override {
        for (const auto& entry : dataHandler.Data().LocalNotifications)
            if (entry.Type == NotificationType::GENERIC) SendNotification(entry);
    }
};

// Takes its delay from LifeSystem and ignores the entry's Time. No time to restore means no
// notification.
class TriggerOnLivesRestored : public NotificationBaseState {
public:
    using NotificationBaseState::NotificationBaseState;
    void RegisterNotification(const TriggerNotificationSignal&) override {
        const auto time = economy::LifeSystem::Me().GetTotalTimeToRestore();
        const LocalNotification* entry = First(NotificationType::LIFERESTORE);
        if (!time || !entry) return;
        Log::Info(kTag, Format("Register On Lives Restored :: {0}", time->TotalSeconds()));
        SendNotification(*time, *entry);
    }
};

// Several deliveries lead to one notification, timed for the last: with 45, 300 and 120 seconds
// left it comes after 300. With none under way, longest stays 0 and nothing is scheduled.
class TriggerUpgradeItemNotification : public NotificationBaseState {
public:
    using NotificationBaseState::NotificationBaseState;
    void RegisterNotification(const TriggerNotificationSignal&) override {
        double longest = 0;
        for (const auto& item : upgrades::UpgradesInDelivery())
            longest = std::max(longest, item->TimeRemainingForDelivery());
        const LocalNotification* entry = First(NotificationType::ItemUpgraded);
        if (longest <= 0 || !entry) return;
        SendNotification(engine::TimeSpan::FromSeconds(longest), *entry);
    }
};

// Times its notification by the help bot's restore span; nothing is scheduled without a bot
// service, without an entry, or when the span is zero or negative.
class TriggerSuperfanRestoredNotification : public NotificationBaseState {
public:
    using NotificationBaseState::NotificationBaseState;
    void RegisterNotification(const TriggerNotificationSignal&) override {
        const auto* bots = DependencyResolver::Resolve<clans::ISuperfanHelpBot>();
        const LocalNotification* entry = First(NotificationType::SUPERFAN_HELP_FULL);
        if (!bots || !entry) return;
        const engine::TimeSpan span = bots->GetHelpRestoreTimeSpan();
        if (span.Ticks() <= 0) return;
        Log::Info(kTag, Format("[Superfan Bot] Register On Help Restored :: {0}", span.Minutes()));
        SendNotification(span, *entry);
    }
};

/// Makes the four triggers, in the order in which each departure runs them.
class NotificationCreationHandler {
public:
    // All triggers write into one notification, so SendNotification has to hand it to the platform
    // before another trigger runs.
    NotificationCreationHandler(IGameNotificationPlatform& platform,
                                NotificationDataHandler& dataHandler)
        : gameNotification(platform.CreateNotification()) {
        triggers.push_back(
            std::make_unique<TriggerGenericNotification>(gameNotification, platform, dataHandler));
        triggers.push_back(
            std::make_unique<TriggerOnLivesRestored>(gameNotification, platform, dataHandler));
        triggers.push_back(std::make_unique<TriggerUpgradeItemNotification>(gameNotification,
                                                                            platform, dataHandler));
        triggers.push_back(std::make_unique<TriggerSuperfanRestoredNotification>(
            gameNotification, platform, dataHandler));
    }

private:
    // Declared before the triggers, so it is destroyed after them; they hold references to it.
    GameNotification gameNotification;
    std::vector<std::unique_ptr<NotificationBaseState>> triggers;
};

}  // namespace

// Multiplies as double, so long delays don't overflow: 30000 days is 2,592,000,000 seconds, more
// than a 32-bit int holds. A format that matches no listed unit is taken as seconds.
double ConvertTimeToSeconds(int time, int format) {
    switch (format) {
        case static_cast<int>(TimeFormat::Days): return time * 86400.0;
        case static_cast<int>(TimeFormat::Hours): return time * 3600.0;
        case static_cast<int>(TimeFormat::Minutes): return time * 60.0;
        default: return time;
    }
}

// Tries the unit as a name, then as a number: "Hours" with " 3 " gives 3 * 3600 = 10800 seconds,
// and an unreadable unit with the same time gives 259200. A Time that doesn't parse gives no delay
// at all.
std::optional<engine::TimeSpan> DelayOf(const LocalNotification& entry) {
    // A unit that is neither a name nor a number counts as days.
    int unit = static_cast<int>(TimeFormat::Days);
    if (const auto named = ParseEnum<TimeFormat>(entry.TimeFormat))
        unit = static_cast<int>(*named);
    else if (const auto number = ParseInt(entry.TimeFormat))
        unit = *number;
    const auto time = ParseInt(Trim(entry.Time));
    if (!time) return std::nullopt;
    return engine::TimeSpan::FromSeconds(ConvertTimeToSeconds(*time, unit));
}

// A missing setting counts as allowed; any stored text other than "true" counts as not. It is read
// anew on each call, so a change takes hold at the next departure.
bool IsNotificationEnabled() {
    const bool enabled = Preferences::GetString(kNotificationKey, "true") == "true";
    Log::Info(kTag, Format("Notificaion enabled: {0}", enabled));
    return enabled;
}

/// Lives for the whole run, from the boot scene on.
class NotificationManager : public Component {
    COMPONENT(NotificationManager, Component)

    void Awake() override { DontDestroyOnLoad(Object()); }

    void OnEnable() override {
        const std::string intent = platform::LocalNotifications::LastIntentData();
        if (!intent.empty()) OnReceiveNotificationData(intent);
        Subscribe<ui::NotificationStatusChangedSignal>(
            [](const ui::NotificationStatusChangedSignal& changed) {
                NotificationStatusChangedListener(changed.isAllowed);
            });
    }

    /// The channel is there exactly while the player allows notifications.
    static void NotificationStatusChangedListener(bool isAllowed) {
        // CreateNotificationChannel reads the stored setting itself, so the setting has to be
        // saved before this signal is sent, or no channel is made.
        if (isAllowed) return CreateNotificationChannel();
        DeleteNotificationChannel();
    }

    static void DeleteNotificationChannel() {
        Log::Warning(kTag, "Deleting notifications channel");
        platform::LocalNotifications::DeleteChannel(kChannelId);
    }

    /// What the notification that opened the game carried; nothing is granted for it.
    static void OnReceiveNotificationData(const std::string& notificationIntentData) {
        Log::Info(kTag,
                  "Push Notification Rewards :: " + Join(Split(notificationIntentData, ','), ","));
    }

    void Start() override { Initialize(); }

    // Runs once, even if called again. The platform has to exist before the creation handler,
    // whose triggers take references to it, and focus events are ignored until it does.
    void Initialize() {
        if (std::exchange(isInitialized, true)) return;
        Log::Warning(kTag, "Initializing Notification Manager.");
        CreateNotificationChannel();
        devicePlatform = std::make_unique<DeviceNotificationsPlatform>();
        devicePlatform->CancelAllScheduledNotifications();
        creationHandler =
            std::make_unique<NotificationCreationHandler>(*devicePlatform, dataHandler);
        StartRoutine(RequestNotificationPermission());
    }

    static void CreateNotificationChannel() {
        if (!IsNotificationEnabled()) return Log::Warning(kTag, "will not Create channel");
        Log::Warning(kTag, "Creating notifications channel");
        platform::LocalNotifications::RegisterChannel({kChannelId, "Default Channel",
                                                       "Generic Notifications",
                                                       platform::NotificationImportance::High});
    }

    /// The platform decides whether anyone is asked; the answer is only told to the log.
    Routine RequestNotificationPermission() {
        co_await NextFrame();
        // Each call also returns the current status, so the loop asks again every frame until it
        // is no longer pending. Nothing else here waits for the answer.
        auto status = platform::LocalNotifications::RequestPermission();
        while (status == platform::NotificationPermission::RequestPending) {
            co_await NextFrame();
            status = platform::LocalNotifications::RequestPermission();
        }
        Log::Info(kTag, "Push Permission Status: " + EnumName(status));
        Log::Info(kTag, Format("[Notification permission] Android notification permission: {0}",
                               EnumName(status)));
    }

    // Leaving schedules the notifications and starts DeliverWhileAway; coming back cancels them,
    // so each departure plans afresh from the current time.
    void OnApplicationFocus(bool hasFocus) override {
        if (!devicePlatform) return;
        isAway = !hasFocus;
        if (hasFocus) {
            // A click on a notification brought the game back: the log hears what it carried.
            if (platform::LocalNotifications::TakeOpenedData()) {
                const std::string intent = platform::LocalNotifications::LastIntentData();
                if (!intent.empty()) OnReceiveNotificationData(intent);
            }
            devicePlatform->CancelAllScheduledNotifications();
            // A game that comes back after all may schedule again at its next loss of focus.
            isTriggeredFromApplicationQuit = false;
            return;
        }
        // Quitting may also take the focus away; after OnApplicationQuit has scheduled, this must
        // not do it a second time.
        if (IsNotificationEnabled() && !isTriggeredFromApplicationQuit)
            Fire(TriggerNotificationSignal{});
        StartRoutine(DeliverWhileAway());
    }

    void OnApplicationQuit() override {
        isTriggeredFromApplicationQuit = true;
        if (devicePlatform && IsNotificationEnabled()) Fire(TriggerNotificationSignal{});
    }

    /// A notification whose time comes while the game runs in the background shows on the
    /// desktop.
    Routine DeliverWhileAway() {
        // Delivers at once, then every two seconds; after a return it ends at the next check, up
        // to two seconds later.
        while (isAway) {
            platform::LocalNotifications::DeliverDue();
            co_await RealSeconds(kDeliverySeconds);
        }
    }

    bool isInitialized = false;
    bool isTriggeredFromApplicationQuit = false;
    bool isAway = false;
    // Order matters: members are destroyed in reverse, so creationHandler goes first, while the
    // platform and data its triggers refer to still exist.
    NotificationDataHandler dataHandler;
    std::unique_ptr<DeviceNotificationsPlatform> devicePlatform;
    std::unique_ptr<NotificationCreationHandler> creationHandler;
};
REGISTER(NotificationManager);

}  // namespace corvane::notifications
