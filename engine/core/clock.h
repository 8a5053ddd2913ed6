#pragma once
// The local date and time, injectable so daily resets and midnights can be
// tested. The system clock is read only here.

#include <cstdint>
#include <functional>
#include <string>

namespace eng {

struct LocalDateTime {
    int year = 1970;
    int month = 1;      // 1..12
    int day = 1;        // 1..31
    int hour = 0;       // 0..23
    int minute = 0;     // 0..59
    int second = 0;     // 0..59
    int dayOfYear = 1;  // 1..366
    int dayOfWeek = 4;  // 0 = Sunday
    /// "yyyy/M/d H:mm:ss", the everyday text form of a date and time.
    std::string ToString() const;
    /// "yyyy/M/d".
    std::string DateString() const;
    /// Seconds from this moment to the next local midnight.
    int SecondsToMidnight() const { return 86400 - (hour * 3600 + minute * 60 + second); }
};

namespace Clock {

/// The local date and time now (system clock, or the injected one).
LocalDateTime Now();
/// Seconds since 1970-01-01 UTC now (system clock, or the injected one).
int64_t UnixSeconds();
/// Replaces the clock with fixed local time `t`; Advance moves it on.
void SetFixed(const LocalDateTime& t);
/// Moves an injected clock forward by `seconds` (no-op for the system clock).
void Advance(int64_t seconds);
/// Back to the system clock.
void UseSystem();
/// Converts local fields to a normalised date (fills dayOfYear/dayOfWeek).
LocalDateTime Normalise(LocalDateTime t);

}  // namespace Clock
}  // namespace eng
