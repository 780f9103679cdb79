#pragma once

// What features fire on the bus to be reported. `attrib` and `matric` are the positional texts and
// numbers of a cloud event.

#include "game/analytics/public/Analytics.h"
#include "game/core/analytics/ProgressReports.h"
#include "game/persistence/records/Currency.h"

namespace corvane::analytics {

/// Any cloud event. It is lost if it comes before the cloud sink is ready.
struct CustomAWSAnalytics {
    std::string analyticsEventType;
    Texts attrib;
    Numbers matric;
};
using SendAWSAnalytic = CustomAWSAnalytics;
using AssetBundleAnalytics = CustomAWSAnalytics;
using KvrAnalyticsSignal = CustomAWSAnalytics;

/// A gain of currency that reports itself: the first text is its source, the first number its
/// amount.
struct CustomCurrencyAnalyticsValues {
    persistence::CurrencyTypes currencyType;
    Texts attrib;
    Numbers matric;
};

/// A gain of the booster that the first text names, in place of this frame's
/// `CollectBoosterSignal`.
struct CustomGetConsumableAnalyticsValues {
    Texts attrib;
    Numbers matric;
};

/// "ui_button_click". A button in content can say `with="ButtonClickAnalyticsBroadcaster"`.
struct ButtonClickValues {
    Texts attrib;
    Numbers matric;
};

/// "pop_up": a screen tells of its own opening.
struct ScreenParameters {
    Texts attrib;
    Numbers matric;
};

/// "ftue": a step of a tutorial.
struct FTUEAnalyticsSignal {
    std::string CustomAttrib1;
    std::string CustomAttrib2;
    std::string CustomAttrib3;
};

/// The map is reached for the first time on the day of the install, and on the day after.
struct FirstLaunchSignal {};
struct D1LaunchSignal {};

/// A delivery starts ("Upgrades") or is rushed with gems ("SpeedUp").
struct UpgradeAnalyticsData {
    std::string upgradeType;
    std::string upgradeName;
    int upgradeLevel = 0;
};

/// The player quits a running level.
struct TriggerZAVLevelAbandonAnalytics {};

/// The conversion events of the attribution service, each sent under its name.
ENUM(SingularEvents, none, clan_create, clan_help_send, first_launch, d1_app_launch, iap_buy,
     level_10_complete, main_store_visit, w1r1_complete, w1r2_complete, w1r3_complete,
     w2r1_complete, w2r2_complete, w2r3_complete, iap_sing);

struct SingularEventSignal {
    SingularEvents eventName = SingularEvents::none;
};
/// The same with any name.
struct SingularEventsSignal {
    std::string eventName;
};
/// From the level-complete screen.
struct LevelCompleteAdjustEvent {};

}  // namespace corvane::analytics
