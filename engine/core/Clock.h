#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A signed length of time in 100-nanosecond ticks. Component getters split it like a clock face: Days() is
// the whole days, Hours() the 0..23 hours left over, and so on; all components of a negative span are
// negative or zero. Total*() give the whole span in one unit.
struct TimeSpan {
    int64_t ticks = 0;

    static constexpr int64_t TicksPerMillisecond = 10'000;
    static constexpr int64_t TicksPerSecond = 10'000'000;
    static constexpr int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr int64_t TicksPerHour = 60 * TicksPerMinute;
    static constexpr int64_t TicksPerDay = 24 * TicksPerHour;

    static const TimeSpan Zero;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(int64_t ticks_) : ticks(ticks_) {}
    constexpr TimeSpan(int hours, int minutes, int seconds)
        : ticks(hours * TicksPerHour + minutes * TicksPerMinute + seconds * TicksPerSecond) {}
    constexpr TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds = 0)
        : ticks(days * TicksPerDay + hours * TicksPerHour + minutes * TicksPerMinute +
                seconds * TicksPerSecond + milliseconds * TicksPerMillisecond) {}

    // Rounded to the nearest tick; values beyond the int64 range saturate.
    static TimeSpan FromDays(double days);
    static TimeSpan FromHours(double hours);
    static TimeSpan FromMinutes(double minutes);
    static TimeSpan FromSeconds(double seconds);
    static TimeSpan FromMilliseconds(double milliseconds);
    static constexpr TimeSpan FromTicks(int64_t value) { return TimeSpan(value); }

    constexpr int64_t Ticks() const { return ticks; }
    constexpr int Days() const { return static_cast<int>(ticks / TicksPerDay); }
    constexpr int Hours() const { return static_cast<int>((ticks / TicksPerHour) % 24); }
    constexpr int Minutes() const { return static_cast<int>((ticks / TicksPerMinute) % 60); }
    constexpr int Seconds() const { return static_cast<int>((ticks / TicksPerSecond) % 60); }
    constexpr int Milliseconds() const { return static_cast<int>((ticks / TicksPerMillisecond) % 1000); }

    constexpr double TotalDays() const { return static_cast<double>(ticks) / TicksPerDay; }
    constexpr double TotalHours() const { return static_cast<double>(ticks) / TicksPerHour; }
    constexpr double TotalMinutes() const { return static_cast<double>(ticks) / TicksPerMinute; }
    constexpr double TotalSeconds() const { return static_cast<double>(ticks) / TicksPerSecond; }
    constexpr double TotalMilliseconds() const { return static_cast<double>(ticks) / TicksPerMillisecond; }

    constexpr TimeSpan Duration() const { return TimeSpan(ticks < 0 ? -ticks : ticks); }
    constexpr TimeSpan Negate() const { return TimeSpan(-ticks); }

    friend constexpr TimeSpan operator+(TimeSpan a, TimeSpan b) { return TimeSpan(a.ticks + b.ticks); }
    friend constexpr TimeSpan operator-(TimeSpan a, TimeSpan b) { return TimeSpan(a.ticks - b.ticks); }
    friend constexpr TimeSpan operator-(TimeSpan a) { return TimeSpan(-a.ticks); }
    constexpr TimeSpan& operator+=(TimeSpan b) { return *this = *this + b; }
    constexpr TimeSpan& operator-=(TimeSpan b) { return *this = *this - b; }
    friend constexpr bool operator==(TimeSpan, TimeSpan) = default;
    friend constexpr auto operator<=>(TimeSpan, TimeSpan) = default;
};

enum class DateTimeKind { Unspecified, Utc, Local };

enum class DayOfWeek { Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

// A calendar date and time of day in 100-nanosecond ticks since 0001-01-01 00:00:00 of the proleptic
// Gregorian calendar, with a kind that says whether the ticks are UTC, local wall time or unspecified.
// Save records store the raw ticks, so they follow exactly that epoch and unit. Comparisons and
// differences look at the ticks only, not at the kind. Arithmetic saturates at MinValue/MaxValue.
struct DateTime {
    int64_t ticks = 0;
    DateTimeKind kind = DateTimeKind::Unspecified;

    static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999
    // 1970-01-01 00:00:00, the Unix epoch.
    static constexpr int64_t UnixEpochTicks = 621'355'968'000'000'000;

    static const DateTime MinValue;
    static const DateTime MaxValue;
    static const DateTime UnixEpoch;

    constexpr DateTime() = default;
    // Ticks outside 0..MaxTicks are clamped into that range.
    constexpr explicit DateTime(int64_t ticks_, DateTimeKind kind_ = DateTimeKind::Unspecified)
        : ticks(ticks_ < 0 ? 0 : (ticks_ > MaxTicks ? MaxTicks : ticks_)), kind(kind_) {}
    // An invalid combination (month 13, 30 February, hour 24, ...) logs an error and yields MinValue with
    // the given kind; check IsValid() first where the parts come from outside.
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0,
             DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind);

    static bool IsLeapYear(int year);
    // 0 for a month or year outside the calendar.
    static int DaysInMonth(int year, int month);
    static bool IsValid(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                        int millisecond = 0);

    // The current time from the clock service (Clock::Now/UtcNow), local and UTC; Today is Now's date.
    static DateTime Now();
    static DateTime UtcNow();
    static DateTime Today();

    constexpr int64_t Ticks() const { return ticks; }
    constexpr DateTimeKind Kind() const { return kind; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return static_cast<int>((ticks / TimeSpan::TicksPerHour) % 24); }
    int Minute() const { return static_cast<int>((ticks / TimeSpan::TicksPerMinute) % 60); }
    int Second() const { return static_cast<int>((ticks / TimeSpan::TicksPerSecond) % 60); }
    int Millisecond() const { return static_cast<int>((ticks / TimeSpan::TicksPerMillisecond) % 1000); }
    engine::DayOfWeek DayOfWeek() const;
    // 1..366.
    int DayOfYear() const;
    // Midnight of the same day, same kind.
    DateTime Date() const;
    TimeSpan TimeOfDay() const { return TimeSpan(ticks % TimeSpan::TicksPerDay); }

    // Fractional amounts are rounded to the nearest tick.
    DateTime AddDays(double days) const;
    DateTime AddHours(double hours) const;
    DateTime AddMinutes(double minutes) const;
    DateTime AddSeconds(double seconds) const;
    DateTime AddMilliseconds(double milliseconds) const;
    DateTime AddTicks(int64_t value) const;
    DateTime Add(TimeSpan span) const { return AddTicks(span.ticks); }
    DateTime Subtract(TimeSpan span) const { return AddTicks(-span.ticks); }
    TimeSpan Subtract(DateTime other) const { return TimeSpan(ticks - other.ticks); }

    // Utc stays as it is; Local and Unspecified are taken as local wall time of the process's time zone (TZ).
    DateTime ToUniversalTime() const;
    // Local stays as it is; Utc and Unspecified are taken as UTC and shifted into the process's time zone.
    DateTime ToLocalTime() const;
    // The offset of local wall time from UTC at the given UTC instant, from the C library (respects TZ).
    static TimeSpan LocalUtcOffset(DateTime utc);

    // Whole seconds since the Unix epoch, rounded down. Local is converted to UTC first; Utc and Unspecified
    // are taken as they are.
    int64_t ToUnixSeconds() const;
    static DateTime FromUnixSeconds(int64_t seconds);  // kind Utc

    // Culture-independent round-trip text "yyyy-MM-ddTHH:mm:ss.fffffff" followed by "Z" for Utc, the
    // current offset ("+01:00") for Local, nothing for Unspecified.
    std::string ToRoundTripString() const;
    // Reads the three round-trip forms, with 0 to 7 fractional digits. "Z" gives Utc; an offset gives Local
    // (the instant converted to this process's local time); neither gives Unspecified. Anything malformed
    // or out of range gives nullopt.
    static std::optional<DateTime> ParseRoundTrip(std::string_view text);

    // Culture-independent general form "MM/dd/yyyy HH:mm:ss", for texts shown or stored for people.
    std::string ToGeneralString() const;
    // Reads the general form (also with one-digit month, day and hour); kind Unspecified.
    static std::optional<DateTime> ParseGeneral(std::string_view text);

    friend DateTime operator+(DateTime d, TimeSpan s) { return d.AddTicks(s.ticks); }
    friend DateTime operator-(DateTime d, TimeSpan s) { return d.AddTicks(-s.ticks); }
    friend constexpr TimeSpan operator-(DateTime a, DateTime b) { return TimeSpan(a.ticks - b.ticks); }
    DateTime& operator+=(TimeSpan s) { return *this = *this + s; }
    DateTime& operator-=(TimeSpan s) { return *this = *this - s; }
    friend constexpr bool operator==(DateTime a, DateTime b) { return a.ticks == b.ticks; }
    friend constexpr auto operator<=>(DateTime a, DateTime b) { return a.ticks <=> b.ticks; }
};

// Where the current time comes from. Game code asks Clock; tests install a FakeClock so that nothing
// depends on the wall clock.
class IClock {
public:
    virtual ~IClock() = default;
    // Local wall time, kind Local.
    virtual DateTime Now() const = 0;
    // Kind Utc.
    virtual DateTime UtcNow() const = 0;
};

// The operating system's clock and time zone.
class SystemClock : public IClock {
public:
    DateTime Now() const override;
    DateTime UtcNow() const override;
};

// A clock that only moves when told to, with a fixed offset of local time from UTC.
class FakeClock : public IClock {
public:
    explicit FakeClock(DateTime utcNow = DateTime(DateTime::UnixEpochTicks, DateTimeKind::Utc),
                       TimeSpan localOffset = TimeSpan::Zero);

    DateTime Now() const override;
    DateTime UtcNow() const override { return utcNow_; }

    // The kind of the argument is ignored: the ticks are taken as UTC.
    void SetUtcNow(DateTime utcNow);
    void Advance(TimeSpan span);
    void SetLocalOffset(TimeSpan offset) { localOffset_ = offset; }
    TimeSpan LocalOffset() const { return localOffset_; }

private:
    DateTime utcNow_;
    TimeSpan localOffset_;
};

// The clock service: the one place the game reads the current date and time from.
class Clock {
public:
    static DateTime Now();
    static DateTime UtcNow();
    // Installs a clock the caller keeps alive; nullptr restores the system clock.
    static void SetClock(IClock* clock);
    static IClock& Current();
};

// Installs a clock for the lifetime of this object and then puts the previous one back.
class ScopedClock {
public:
    explicit ScopedClock(IClock& clock);
    ~ScopedClock();
    ScopedClock(const ScopedClock&) = delete;
    ScopedClock& operator=(const ScopedClock&) = delete;

private:
    IClock* previous_;
};

}  // namespace engine
