/*
 * Turns ticks, counted from the first moment of the year 1, into calendar dates and text, and
 * reads them back. Printing and reading share `Tokens`, which cuts a pattern into runs of letters:
 * the two `ToString` methods print each run, while `TryParseExact` hands each to a `DateReader`,
 * which collects the pieces and checks them together at the end. `TryParse` first takes a zone off
 * the text and then tries a list of patterns. `FromTicks` is where a date is held within its
 * range.
 */
#include "engine/support/DateTime.h"

#include <fmt/core.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "engine/support/Strings.h"

namespace corvane::engine {

namespace {

namespace chrono = std::chrono;

constexpr std::int64_t kSecond = TimeSpan::kTicksPerSecond;
constexpr std::int64_t kDay = TimeSpan::kTicksPerDay;
// Days from 1 January of the year 1, where ticks start, to 1 January 1970, where the system
// clock's days start.
constexpr std::int64_t kDaysBeforeEpoch = 719'162;
// The last tick of 31 December 9999: the years 1 to 9999 have 3,652,059 days.
constexpr std::int64_t kLastTick = 3'652'059 * kDay - 1;
constexpr int kFractionDigits = 7;
constexpr std::string_view kMonths[] = {"January",   "February", "March",    "April",
                                        "May",       "June",     "July",     "August",
                                        "September", "October",  "November", "December"};

// A date's ticks are not negative, so the division rounds down to the day that holds them.
chrono::year_month_day CalendarDay(std::int64_t ticks) {
    return chrono::sys_days(chrono::days(ticks / kDay - kDaysBeforeEpoch));
}

/// A run of one pattern letter, or (with a count of 0) a character that stands for itself.
struct Token {
    char letter;
    int count;
};

// Splits "mm\:ss" into a run of two m, a literal colon and a run of two s. A quotation mark yields
// no token unless escaped, nor does a percent sign outside quotes, so "%h" is a single h.
std::vector<Token> Tokens(std::string_view pattern, std::string_view letters) {
    std::vector<Token> tokens;
    bool isQuoted = false;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c == '\'') {
            isQuoted = !isQuoted;
        } else if (c == '\\' && i + 1 < pattern.size()) {
            tokens.push_back({pattern[++i], 0});
        } else if (isQuoted || letters.find(c) == letters.npos) {
            if (c != '%' || isQuoted) tokens.push_back({c, 0});
        } else if (!tokens.empty() && tokens.back().letter == c && tokens.back().count > 0) {
            // The count test keeps an escaped letter from absorbing the run after it: "\mm" is a
            // literal m and then a run of one.
            ++tokens.back().count;
        } else {
            tokens.push_back({c, 1});
        }
    }
    return tokens;
}

std::string Padded(std::int64_t value, int width) { return fmt::format("{:0{}}", value, width); }

// Pads to seven digits before cutting, so that leading zeros survive: 50,000 ticks are "0050000",
// of which three digits are "005". The rest is cut off, not rounded.
std::string Fraction(std::int64_t ticks, int digits) {
    return Padded(ticks % kSecond, kFractionDigits).substr(0, digits);
}

std::string_view MonthName(int month, int letters) {
    return kMonths[month - 1].substr(0, letters == 3 ? 3 : std::string_view::npos);
}

/// Takes between `least` and `most` digits off the front of the text.
std::optional<int> TakeNumber(std::string_view& text, std::size_t least, std::size_t most) {
    // Where the digits run to the end of the text, the search gives `npos`, and the text's size
    // bounds the count instead.
    const std::size_t count = std::min({text.find_first_not_of("0123456789"), text.size(), most});
    if (count < least) return std::nullopt;
    const auto number = ParseInt(text.substr(0, count));
    text.remove_prefix(count);
    return number;
}

bool Take(std::string_view& text, std::string_view word) {
    if (!EqualsIgnoreCase(text.substr(0, word.size()), word)) return false;
    text.remove_prefix(word.size());
    return true;
}

/// The pieces of a date as they are read.
struct DateReader {
    bool Read(std::string_view& text, Token token) {
        if (token.count == 0) return Take(text, {&token.letter, 1});
        if (token.letter == 't') {
            // False is kept too: it marks a morning, which `Result` needs to turn 12 AM into hour
            // 0.
            isAfternoon = Take(text, "PM");
            return *isAfternoon || Take(text, "AM");
        }
        if (token.letter == 'M' && token.count >= 3) {
            // The loop's test itself takes the matching name off the text; with no match, the
            // month ends at 13.
            for (month = 1; month <= 12 && !Take(text, MonthName(month, token.count));) ++month;
            return month <= 12;
        }
        const std::size_t before = text.size();
        // A single letter also takes two digits, so "M" reads both "1" and "12", while "yyyy"
        // needs exactly four. A fraction takes up to seven, however short its run.
        const int most = token.letter == 'f' ? kFractionDigits : std::max(token.count, 2);
        const auto number = TakeNumber(text, token.count, most);
        if (!number) return false;
        switch (token.letter) {
            case 'y': year = *number + (token.count <= 2 ? 2000 : 0); break;
            case 'M': month = *number; break;
            case 'd': day = *number; break;
            case 'm': minute = *number; break;
            case 's': second = *number; break;
            // The number of digits taken sets the scale: "05" is 5 / 100, or 0.05 seconds.
            case 'f': fraction = *number / std::pow(10.0, before - text.size()); break;
            default: hour = *number;
        }
        return true;
    }

    std::optional<DateTime> Result() const {
        // The year and month are tested before `DaysInMonth` is asked about them, since it needs a
        // real month.
        if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 ||
            day > DateTime::DaysInMonth(year, month) || hour > 23 || minute > 59 || second > 59) {
            return std::nullopt;
        }
        // 12 AM becomes 0, 12 PM stays 12 and 3 PM becomes 15; without a mark the hour stands as
        // read.
        const int fullHour = isAfternoon ? hour % 12 + (*isAfternoon ? 12 : 0) : hour;
        return DateTime(year, month, day, fullHour, minute, second).AddSeconds(fraction);
    }

    // Pieces that the pattern lacks keep these values, so a time alone falls on the first day of
    // the year 1.
    int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    double fraction = 0;
    std::optional<bool> isAfternoon;
};

/// Takes a closing "Z" or "+01:00" off the text.
TimeSpan TakeZone(std::string& text) {
    constexpr std::size_t kOffsetLength = 6;
    constexpr std::size_t kDateLength = 10;
    if (text.ends_with('Z')) text.pop_back();
    if (text.size() <= kDateLength + kOffsetLength) return {};
    const std::string zone = text.substr(text.size() - kOffsetLength);
    const auto offset = DateTime::TryParseExact(zone.substr(1), "HH:mm");
    // The sign has to be tested as well: the last six characters of "2027-01-04T12:00:00" are
    // ":00:00", whose "00:00" reads as a time.
    if (!offset || (zone[0] != '+' && zone[0] != '-')) return {};
    text.resize(text.size() - kOffsetLength);
    return zone[0] == '+' ? offset->TimeOfDay() : -offset->TimeOfDay();
}

}  // namespace

TimeSpan TimeSpan::FromSeconds(double seconds) {
    constexpr double kMost = static_cast<double>(kLastTick);
    // Clamped before rounding, since `llround` has no defined result beyond 64 bits. The bound
    // also leaves room to add such a span to a date without overflow.
    return TimeSpan(
        std::isnan(seconds) ? 0 : std::llround(std::clamp(seconds * kSecond, -kMost, kMost)));
}

std::string TimeSpan::ToString(std::string_view pattern) const {
    const TimeSpan length(std::abs(ticks));
    // The sign belongs to the default form alone: 90 seconds back is "-00:01:30", but "01:30" by
    // the pattern "mm\:ss".
    std::string text = pattern.empty() && ticks < 0 ? "-" : "";
    if (pattern.empty()) pattern = Days() != 0 ? "d.hh:mm:ss" : "hh:mm:ss";
    for (const auto [letter, count] : Tokens(pattern, "dhmsf")) {
        // A count of 0 sends a literal to `default`, even when it is one of the pattern letters.
        switch (count > 0 ? letter : 0) {
            case 'd': text += Padded(length.Days(), count); break;
            case 'h': text += Padded(length.Hours(), count); break;
            case 'm': text += Padded(length.Minutes(), count); break;
            case 's': text += Padded(length.Seconds(), count); break;
            case 'f': text += Fraction(length.ticks, count); break;
            default: text += letter;
        }
    }
    return text;
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second) {
    const chrono::sys_days first = chrono::year(year) / month / 1;
    // The day is added as a count, so one past the month's end runs on into the next: 30 February
    // 2027 becomes 2 March. The month itself must be from 1 to 12.
    const std::int64_t days = first.time_since_epoch().count() + kDaysBeforeEpoch + day - 1;
    *this = FromTicks(days * kDay + (hour * 3600LL + minute * 60LL + second) * kSecond);
}

// Adding a span to a date, or taking one off, comes through here as well, so the result stops at
// either end of the range.
DateTime DateTime::FromTicks(std::int64_t ticks) {
    DateTime date;
    date.ticks = std::clamp<std::int64_t>(ticks, 0, kLastTick);
    return date;
}

DateTime DateTime::FromUnixMilliseconds(std::int64_t milliseconds) {
    constexpr std::int64_t kMillisecond = kSecond / 1000;
    // Held in range before the multiplication, which could otherwise overflow.
    constexpr std::int64_t kMost = kLastTick / kMillisecond;
    return UnixEpoch() +
           TimeSpan::FromTicks(std::clamp(milliseconds, -kMost, kMost) * kMillisecond);
}

int DateTime::DaysInMonth(int year, int month) {
    return static_cast<int>(unsigned((chrono::year(year) / month / chrono::last).day()));
}

std::optional<DateTime> DateTime::TryParse(std::string_view padded) {
    std::string text = Trim(padded);
    const TimeSpan offset = TakeZone(text);
    for (const char* pattern :
         {"yyyy-M-dTH:m:s", "yyyy-M-dTH:m:s.f", "yyyy-M-d H:m:s", "yyyy-M-d H:m:s.f", "yyyy-M-d",
          "yyyy-M-dTH:m", "yyyy-M-d H:m", "M/d/yyyy H:m:s", "M/d/yyyy h:m:s tt", "M/d/yyyy"}) {
        // An offset says how far the written time runs ahead of UTC, so it is subtracted:
        // 12:00+01:00 is 11:00.
        if (const auto date = TryParseExact(text, pattern)) return *date - offset;
    }
    return std::nullopt;
}

std::optional<DateTime> DateTime::TryParseExact(std::string_view text, std::string_view pattern) {
    DateReader reader;
    for (const Token token : Tokens(pattern, "yMdHhmsft")) {
        if (!reader.Read(text, token)) return std::nullopt;
    }
    // Text left over is a mismatch. That is how "1/4/2027 3:00:00 PM" gets past the "H:m:s"
    // pattern to the one with "tt".
    return text.empty() ? reader.Result() : std::nullopt;
}

std::int64_t DateTime::UnixSeconds() const { return ticks / kSecond - kDaysBeforeEpoch * 86400; }

std::int64_t DateTime::UnixMilliseconds() const {
    // The seconds round down, before 1970 too, so the remainder is added: half a second before the
    // epoch is -1 * 1000 + 500 = -500.
    return UnixSeconds() * 1000 + ticks % kSecond / (kSecond / 1000);
}

int DateTime::Year() const { return int(CalendarDay(ticks).year()); }
int DateTime::Month() const { return static_cast<int>(unsigned(CalendarDay(ticks).month())); }
int DateTime::Day() const { return static_cast<int>(unsigned(CalendarDay(ticks).day())); }

DateTime DateTime::AddMonths(int months) const {
    // Months are counted from a year 0, so 12 is January of the year 1. One month after 31 January
    // 2027 is 24,325, which gives year 2027 and month 2, and the day falls back to 28.
    const int index = std::clamp(Year() * 12 + Month() - 1 + months, 12, 9999 * 12 + 11);
    const int year = index / 12;
    const int month = index % 12 + 1;
    return DateTime(year, month, std::min(Day(), DaysInMonth(year, month))) + TimeOfDay();
}

std::string DateTime::ToIso() const {
    return ToString(ticks % kSecond != 0 ? "o" : "yyyy-MM-ddTHH:mm:ssZ");
}

std::string DateTime::ToString(std::string_view pattern) const {
    if (pattern.empty()) pattern = "MM/dd/yyyy HH:mm:ss";
    if (EqualsIgnoreCase(pattern, "o")) pattern = "yyyy-MM-ddTHH:mm:ss.fffffffZ";
    std::string text;
    for (const auto [letter, count] : Tokens(pattern, "yMdHhmsft")) {
        switch (count > 0 ? letter : 0) {
            case 'y': text += Padded(count <= 2 ? Year() % 100 : Year(), count); break;
            case 'M':
                text +=
                    count >= 3 ? std::string(MonthName(Month(), count)) : Padded(Month(), count);
                break;
            case 'd': text += Padded(Day(), count); break;
            case 'H': text += Padded(Hour(), count); break;
            // Hour 0 gives 12, 12 stays 12 and 13 gives 1.
            case 'h': text += Padded((Hour() + 11) % 12 + 1, count); break;
            case 'm': text += Padded(Minute(), count); break;
            case 's': text += Padded(Second(), count); break;
            case 'f': text += Fraction(ticks, count); break;
            case 't': text += Hour() < 12 ? "AM" : "PM"; break;
            default: text += letter;
        }
    }
    return text;
}

}  // namespace corvane::engine
