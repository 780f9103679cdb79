/*
 * Formats a duration by its largest nonzero unit and the one below it, dropping the rest.
 */
#include "game/core/time/TimeText.h"

#include <algorithm>

#include "game/core/Core.h"
#include "game/core/localization/Localize.h"

namespace corvane::core {

std::string GetRemainingTimeIn2digit(double seconds) {
    // Zero reads like every other count, in the player's language.
    const TimeSpan span = TimeSpan::FromSeconds(std::max(seconds, 0.0));
    // `Hours` and `Minutes` are the parts left over from the larger unit: 93,600 seconds is 26
    // hours, so the fallback pattern gives "1D:02H".
    if (span.Days() > 0) {
        return Format(LocalizeOr("DaysHours", "{0:D1}D:{1:D2}H"), span.Days(), span.Hours());
    }
    if (span.Hours() > 0) {
        return Format(LocalizeOr("HoursMinutes", "{0:D2}H:{1:D2}M"), span.Hours(), span.Minutes());
    }
    return Format(LocalizeOr("MinutesSeconds", "{0:D2}M:{1:D2}S"), span.Minutes(), span.Seconds());
}

}  // namespace corvane::core
