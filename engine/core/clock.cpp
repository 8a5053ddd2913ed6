/*
 * Gives the current local time, from the system or from an injected count of seconds. Date fields
 * and seconds convert both ways through a day count from 1970-01-01, and every time Now returns
 * has passed through FromSeconds, which fills in the day of the year and of the week. The injected
 * count is a plain global without a lock.
 */
#include "engine/core/clock.h"

#include <fmt/format.h>

#include <ctime>
#include <optional>

namespace eng {

std::string LocalDateTime::ToString() const {
    return fmt::format("{}/{}/{} {}:{:02}:{:02}", year, month, day, hour, minute, second);
}

std::string LocalDateTime::DateString() const {
    return fmt::format("{}/{}/{}", year, month, day);
}

namespace Clock {
namespace {
// An injected clock is kept as "seconds since epoch in local-as-UTC" so that
// advancing across months and years needs no time-zone data.
std::optional<int64_t> g_fixed;

// Counts years from March, so a leap day falls at the end of its year and month lengths follow one
// formula. Days past the month's end carry over: January 32 gives the same number as February 1.
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

LocalDateTime FromSeconds(int64_t s) {
    // Rounds down for times before 1970 too: -1 becomes day -1 with 86399 seconds left, 23:59:59
    // on 31 December 1969.
    int64_t days = s >= 0 ? s / 86400 : (s - 86399) / 86400;
    int64_t rem = s - days * 86400;
    int64_t z = days + 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    int64_t y = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    y += m <= 2;
    LocalDateTime t;
    t.year = static_cast<int>(y);
    t.month = static_cast<int>(m);
    t.day = static_cast<int>(d);
    t.hour = static_cast<int>(rem / 3600);
    t.minute = static_cast<int>(rem / 60 % 60);
    t.second = static_cast<int>(rem % 60);
    t.dayOfYear = static_cast<int>(days - DaysFromCivil(t.year, 1, 1)) + 1;
    // Adding 11 keeps the sum positive for negative days: day -1 gives 10 % 7 = 3, a Wednesday.
    t.dayOfWeek = static_cast<int>(((days % 7) + 11) % 7);  // 1970-01-01 was a Thursday
    return t;
}

int64_t ToSeconds(const LocalDateTime& t) {
    return DaysFromCivil(t.year, static_cast<unsigned>(t.month), static_cast<unsigned>(t.day)) *
               86400 +
           t.hour * 3600 + t.minute * 60 + t.second;
}
}  // namespace

LocalDateTime Normalise(LocalDateTime t) {
    return FromSeconds(ToSeconds(t));
}

LocalDateTime Now() {
    if (g_fixed) return FromSeconds(*g_fixed);
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    LocalDateTime t;
    t.year = tm.tm_year + 1900;
    t.month = tm.tm_mon + 1;
    t.day = tm.tm_mday;
    t.hour = tm.tm_hour;
    t.minute = tm.tm_min;
    // A leap second reads as 59; left at 60, Normalise would carry it into the next minute.
    t.second = tm.tm_sec > 59 ? 59 : tm.tm_sec;
    return Normalise(t);
}

int64_t UnixSeconds() {
    if (g_fixed) return *g_fixed;
    return static_cast<int64_t>(std::time(nullptr));
}

void SetFixed(const LocalDateTime& t) {
    g_fixed = ToSeconds(t);
}
void Advance(int64_t seconds) {
    if (g_fixed) *g_fixed += seconds;
}
void UseSystem() {
    g_fixed.reset();
}

}  // namespace Clock
}  // namespace eng
