/*
 * Maintains the launch and level counters that are saved with the player. SetSessionData compares
 * the stored dates with today's, updates the day counts, and stores today as the last day played
 * for the next launch to compare with.
 */
#include "game/persistence/records/AnalyticsData.h"

#include "engine/support/Clock.h"

namespace corvane::persistence {

using engine::DateTime;

namespace {

constexpr const char* kDatePattern = "yyyy-MM-dd HH:mm:ss";

DateTime Today() { return engine::Clock::Now().Date(); }

DateTime DateOrToday(const std::string& text) {
    // Text that can't be parsed counts as today, so an unreadable install date restarts at day 1.
    return DateTime::TryParseExact(text, kDatePattern).value_or(Today());
}

}  // namespace

AnalyticsData::AnalyticsData()
    : str_InstallDate(Today().ToString(kDatePattern)), str_PreviouslyPlayed(str_InstallDate) {}

engine::Event<>& AnalyticsData::GetSessionDataEvent() {
    static engine::Event<> event;
    return event;
}

void AnalyticsData::SetSessionData() {
    const DateTime installDate = DateOrToday(str_InstallDate);
    str_InstallDate = installDate.ToString(kDatePattern);
    ++sessionCount;
    // The install day itself is day 1, and the day after is day 2.
    installDaysCount = (Today() - installDate).Days() + 1;
    if ((Today() - DateOrToday(str_PreviouslyPlayed)).Days() >= 1) {
        ++totalPlayedDaysCount;
        // Raised before the day's win counter is cleared, while it still holds the wins of the
        // last day played.
        GetSessionDataEvent().Invoke();
        totalLevelsWonToday = 0;
    }
    str_PreviouslyPlayed = Today().ToString(kDatePattern);
}

void AnalyticsData::AggregateLevelPlayCounts() {
    levelFailedTimesTotal += levelFailedTimes;
    ++levelSuccessTimesTotal;
    levelFailedTimes = 0;
    levelAbandonedTimes = 0;
}

}  // namespace corvane::persistence
