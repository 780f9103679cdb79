#include "game/core/time/TimeText.h"

#include <algorithm>

#include "game/core/Core.h"
#include "game/core/localization/Localize.h"

namespace corvane::core {

namespace {

/// One layout for spans of days, of hours and of minutes. The places are 0 days, 1 hours,
/// 2 minutes and 3 seconds.
struct Layout {
    const char* days;
    const char* hours;
    const char* minutes;
};

/// In the order of `TimeMode`.
constexpr Layout kTickingLayouts[] = {
    {"{0:D2}.{1:D2}:{2:D2}:{3:D2}", "{1:D2}:{2:D2}:{3:D2}", "{2:D2}:{3:D2}"},
    {"{0:D2} Day {1:D2} Hour {2:D2} Min {3:D2} Sec", "{1:D2} Hour {2:D2} Min {3:D2} Sec",
     "{2:D2} Min {3:D2} Sec"},
    {"{0:D2}D:{1:D2}H", "{1:D2}H:{2:D2}M", "{2:D2}M:{3:D2}S"},
    {"{0}d:{1}h", "{1}h:{2}m", "{2}m:{3}s"},
    {"{0}D:{1}H", "{1}h:{2}M", "{2}M:{3}S"},
};
constexpr Layout kPaddedLayout{"{0}d:{1:D2}h", "{1:D2}h:{2:D2}m", "{2:D2}m:{3:D2}s"};
constexpr Layout kThreeUnitLayout{"{0}D:{1:D2}H:{2:D2}M", "{1:D2}H:{2:D2}M:{3:D2}S",
                                  "{2:D2}M:{3:D2}S"};

std::string Write(TimeSpan span, const Layout& layout) {
    span = std::max(span, TimeSpan());
    const char* pattern = span.Days() > 0    ? layout.days
                          : span.Hours() > 0 ? layout.hours
                                             : layout.minutes;
    return Format(pattern, span.Days(), span.Hours(), span.Minutes(), span.Seconds());
}

}  // namespace

std::string GetTickingTime(TimeSpan span, TimeMode mode) {
    return Write(span, kTickingLayouts[static_cast<int>(mode)]);
}

std::string ConvertTickingTime(TimeSpan span) { return Write(span, kPaddedLayout); }

std::string GetRemainingTime(double seconds) {
    return Write(TimeSpan::FromSeconds(seconds), kThreeUnitLayout);
}

std::string GetRemainingTimeIn2digit(double seconds) {
    // Zero reads like every other count, in the player's language.
    const TimeSpan span = TimeSpan::FromSeconds(std::max(seconds, 0.0));
    if (span.Days() > 0) {
        return Format(LocalizeOr("DaysHours", "{0:D1}D:{1:D2}H"), span.Days(), span.Hours());
    }
    if (span.Hours() > 0) {
        return Format(LocalizeOr("HoursMinutes", "{0:D2}H:{1:D2}M"), span.Hours(), span.Minutes());
    }
    return Format(LocalizeOr("MinutesSeconds", "{0:D2}M:{1:D2}S"), span.Minutes(), span.Seconds());
}

}  // namespace corvane::core
