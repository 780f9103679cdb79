#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace corvane::engine {

/// A length of time, in ticks of 100 nanoseconds.
class TimeSpan {
public:
    static constexpr std::int64_t kTicksPerSecond = 10'000'000;
    static constexpr std::int64_t kTicksPerDay = kTicksPerSecond * 86400;

    constexpr TimeSpan() = default;
    static constexpr TimeSpan FromTicks(std::int64_t ticks) { return TimeSpan(ticks); }
    /// Held within some ten thousand years either way.
    static TimeSpan FromSeconds(double seconds);
    static TimeSpan FromMinutes(double minutes) { return FromSeconds(minutes * 60); }
    static TimeSpan FromDays(double days) { return FromSeconds(days * 86400); }

    constexpr std::int64_t Ticks() const { return ticks; }
    double TotalSeconds() const { return static_cast<double>(ticks) / kTicksPerSecond; }
    double TotalMinutes() const { return TotalSeconds() / 60; }
    double TotalHours() const { return TotalSeconds() / 3600; }
    /// The pieces of "d.hh:mm:ss".
    int Days() const { return static_cast<int>(ticks / kTicksPerDay); }
    int Hours() const { return static_cast<int>(ticks / kTicksPerSecond / 3600 % 24); }
    int Minutes() const { return static_cast<int>(ticks / kTicksPerSecond / 60 % 60); }
    int Seconds() const { return static_cast<int>(ticks / kTicksPerSecond % 60); }

    /// By a pattern of d, h, m and s, such as "mm\\:ss" or "%h"; without one, "[d.]hh:mm:ss".
    std::string ToString(std::string_view pattern = {}) const;

    TimeSpan operator+(TimeSpan other) const { return TimeSpan(ticks + other.ticks); }
    TimeSpan operator-(TimeSpan other) const { return TimeSpan(ticks - other.ticks); }
    TimeSpan operator-() const { return TimeSpan(-ticks); }
    TimeSpan& operator+=(TimeSpan other) { return *this = *this + other; }
    TimeSpan& operator-=(TimeSpan other) { return *this = *this - other; }
    auto operator<=>(const TimeSpan&) const = default;

private:
    constexpr explicit TimeSpan(std::int64_t ticks) : ticks(ticks) {}

    std::int64_t ticks = 0;
};

/// A date and time between the years 1 and 9999, with no zone of its own: UTC unless it came
/// from `Clock::Now` or `Clock::ToLocal`. The default is the very first moment.
class DateTime {
public:
    constexpr DateTime() = default;
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    static DateTime FromTicks(std::int64_t ticks);
    static DateTime FromUnixSeconds(double seconds) { return UnixEpoch().AddSeconds(seconds); }
    static DateTime FromUnixMilliseconds(std::int64_t milliseconds);
    static DateTime UnixEpoch() { return {1970, 1, 1}; }
    static DateTime Min() { return {}; }
    static DateTime Max() { return FromTicks(INT64_MAX); }
    static int DaysInMonth(int year, int month);

    /// "2027-01-04", "2027-01-04T12:00:00.5Z", with a space for the T or an offset for the Z, or
    /// "01/04/2027 12:00:00" with the month first.
    static std::optional<DateTime> TryParse(std::string_view text);
    /// By a pattern as for `ToString`.
    static std::optional<DateTime> TryParseExact(std::string_view text, std::string_view pattern);

    std::int64_t Ticks() const { return ticks; }
    std::int64_t UnixSeconds() const;
    std::int64_t UnixMilliseconds() const;
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return TimeOfDay().Hours(); }
    int Minute() const { return TimeOfDay().Minutes(); }
    int Second() const { return TimeOfDay().Seconds(); }
    /// 0 is Sunday.
    int DayOfWeek() const { return static_cast<int>((ticks / TimeSpan::kTicksPerDay + 1) % 7); }
    /// The midnight that began this day.
    DateTime Date() const { return *this - TimeOfDay(); }
    TimeSpan TimeOfDay() const { return TimeSpan::FromTicks(ticks % TimeSpan::kTicksPerDay); }

    DateTime AddSeconds(double seconds) const { return *this + TimeSpan::FromSeconds(seconds); }
    DateTime AddMinutes(double minutes) const { return *this + TimeSpan::FromMinutes(minutes); }
    DateTime AddDays(double days) const { return *this + TimeSpan::FromDays(days); }
    DateTime AddMonths(int months) const;

    /// "2027-01-04T12:00:00Z", with a fraction if there is one.
    std::string ToIso() const;
    /// By a pattern of yyyy, yy, MMMM, MMM, MM, dd, HH, hh, mm, ss, fff and tt; "o" is the ISO
    /// form, and no pattern is "MM/dd/yyyy HH:mm:ss".
    std::string ToString(std::string_view pattern = {}) const;

    DateTime operator+(TimeSpan span) const { return FromTicks(ticks + span.Ticks()); }
    DateTime operator-(TimeSpan span) const { return *this + -span; }
    TimeSpan operator-(DateTime other) const { return TimeSpan::FromTicks(ticks - other.ticks); }
    DateTime& operator+=(TimeSpan span) { return *this = *this + span; }
    auto operator<=>(const DateTime&) const = default;

private:
    std::int64_t ticks = 0;
};

}  // namespace corvane::engine
