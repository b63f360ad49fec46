/*
 * Implements calendar dates, time spans and replaceable clocks on a single int64 count of
 * 100-nanosecond ticks since 0001-01-01. Calendar fields are derived from the ticks on demand by
 * CivilFromTicks, and DateToTicks goes the other way. A DateTime also carries a kind, which
 * decides how conversions to UTC, local time and Unix seconds read it. The current time comes from
 * Clock, which asks the installed IClock or falls back to the system clock; time zone offsets come
 * from the C library. Text parsing goes through the small cursor TextReader and returns nullopt on
 * malformed input.
 */
#include <engine/core/Clock.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <ctime>
#include <limits>

#include <fmt/format.h>

#include <engine/core/Log.h>

namespace engine {

namespace {

constexpr int64_t kTicksPerDay = TimeSpan::TicksPerDay;
constexpr int64_t kTicksPerSecond = TimeSpan::TicksPerSecond;
// 400 * 365 plus 97 leap days. A century that does not end in a leap year has 24 of them, and a
// plain four-year cycle has one.
constexpr int64_t kDaysPer400Years = 146'097;
constexpr int64_t kDaysPer100Years = 36'524;
constexpr int64_t kDaysPer4Years = 1'461;

// Days before the first of each month, for common and leap years.
constexpr int kDaysToMonth365[13] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
// The 13th entry in both tables is the length of the year. It ends the month search in
// CivilFromTicks and lets DaysInMonth take the difference of neighbours for December too.
constexpr int kDaysToMonth366[13] = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366};

// Rounds toward negative infinity, where C++ division rounds toward zero: -5 / 10 gives -1 here,
// not 0. b must not be zero.
int64_t FloorDiv(int64_t a, int64_t b) {
    const int64_t q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

// Scales to whole ticks, with halves rounded away from zero: 1.5 seconds become 15,000,000. Huge
// values end at the int64 limits and NaN becomes 0.
int64_t RoundToTicks(double value, int64_t scale) {
    const double ticks = std::round(value * static_cast<double>(scale));
    // Saturate: casting a double outside the int64 range is undefined.
    if (!(ticks > -9.2e18)) return std::isnan(ticks) ? 0 : std::numeric_limits<int64_t>::min();
    // The bound lies a little under the largest int64, about 9.223e18, so every value that passes
    // both tests can be cast.
    if (ticks > 9.2e18) return std::numeric_limits<int64_t>::max();
    return static_cast<int64_t>(ticks);
}

int64_t SaturatingAdd(int64_t a, int64_t b) {
    int64_t result = 0;
    if (__builtin_add_overflow(a, b, &result)) {
        // An int64 sum overflows only if both operands have the same sign, so the sign of b alone
        // tells which limit was passed.
        return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
    }
    return result;
}

// Days from 0001-01-01 to the first day of the given year.
int64_t DaysToYear(int year) {
    // Counts the complete years before this one and their leap days. For year 5, y is 4: 4 * 365 +
    // 1 = 1461, one full four-year cycle.
    const int64_t y = year - 1;
    return y * 365 + y / 4 - y / 100 + y / 400;
}

// The month indexes the table unchecked, so callers run IsValid first. 2000-03-01 gives 730,119
// days to the year, plus 60 for January and February, plus 0, which is 730,179 days.
int64_t DateToTicks(int year, int month, int day) {
    const int* daysToMonth = DateTime::IsLeapYear(year) ? kDaysToMonth366 : kDaysToMonth365;
    const int64_t days = DaysToYear(year) + daysToMonth[month - 1] + day - 1;
    return days * kTicksPerDay;
}

// The date part of a tick count, computed in one pass so that formatting does not repeat the split
// for each field.
struct CivilDate {
    int year;
    int month;
    int day;
    int dayOfYear;  // 0-based
};

// Splits the day count into 400-, 100-, 4- and 1-year cycles; the last year of each cycle may be one day
// longer, which is why the 100- and 1-year quotients are capped at 3.
CivilDate CivilFromTicks(int64_t ticks) {
    // Expects ticks of zero or more. From here on n is the 0-based day left over after each cycle
    // is taken out.
    int64_t n = ticks / kTicksPerDay;
    const int64_t y400 = n / kDaysPer400Years;
    n -= y400 * kDaysPer400Years;
    int64_t y100 = n / kDaysPer100Years;
    if (y100 == 4) y100 = 3;
    n -= y100 * kDaysPer100Years;
    const int64_t y4 = n / kDaysPer4Years;
    n -= y4 * kDaysPer4Years;
    int64_t y1 = n / 365;
    // The last day of year 4 is day 1460, and 1460 / 365 is 4, one year too many. Capped at 3 it
    // leaves n = 365, the 366th day of year 4.
    if (y1 == 4) y1 = 3;
    n -= y1 * 365;

    CivilDate date{};
    date.year = static_cast<int>(y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1);
    date.dayOfYear = static_cast<int>(n);
    // The fourth year of a cycle is a leap year, except in the 25th cycle of a century, which ends
    // in a year such as 100 or 1900. In the fourth century that year is divisible by 400 and is a
    // leap year again.
    const bool leap = y1 == 3 && (y4 != 24 || y100 == 3);
    const int* daysToMonth = leap ? kDaysToMonth366 : kDaysToMonth365;
    // No month is longer than 31 days, so dividing by 32 cannot overshoot. Day 59 of a common year
    // guesses February; 59 >= 59 moves on to March, and the day becomes 1.
    int month = static_cast<int>(n >> 5) + 1;  // a first guess that is never too high
    while (n >= daysToMonth[month]) ++month;
    date.month = month;
    date.day = static_cast<int>(n - daysToMonth[month - 1]) + 1;
    return date;
}

// Offset of local time from UTC at a Unix time, from the C library. tzset() first, because glibc's
// localtime_r reads TZ only once otherwise.
int64_t LocalOffsetSecondsAt(int64_t unixSeconds) {
    ::tzset();
    // Breaks the instant into local fields and reads those fields back as if they were UTC; the
    // difference is the offset. Two hours east of UTC, Unix time 0 shows 02:00, which reads back
    // as 7200. An instant the library cannot convert counts as offset 0.
    const std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    if (::localtime_r(&t, &local) == nullptr) return 0;
    return static_cast<int64_t>(::timegm(&local)) - unixSeconds;
}

// Floors so that instants before 1970 fall into the second that contains them: half a second
// before the epoch is -1, not 0.
int64_t TicksToUnixSecondsFloor(int64_t ticks) {
    return FloorDiv(ticks - DateTime::UnixEpochTicks, kTicksPerSecond);
}

// Forward-only cursor over text it does not own, so the text must outlive it. A failed read may
// already have consumed some digits, and callers therefore give up at the first failure.
class TextReader {
public:
    explicit TextReader(std::string_view text) : text_(text) {}

    bool AtEnd() const { return pos_ == text_.size(); }
    char Peek() const { return AtEnd() ? '\0' : text_[pos_]; }
    bool Accept(char c) {
        // Peek returns '\0' at the end, so AtEnd is needed as well: without it Accept('\0') would
        // step past the end of the text.
        if (Peek() != c || AtEnd()) return false;
        ++pos_;
        return true;
    }
    // Exactly `count` ASCII digits; never the locale's notion of a digit.
    bool Digits(int count, int& out) {
        int value = 0;
        for (int i = 0; i < count; ++i) {
            const char c = Peek();
            if (AtEnd() || c < '0' || c > '9') return false;
            value = value * 10 + (c - '0');
            ++pos_;
        }
        out = value;
        return true;
    }
    // Between minCount and maxCount digits; returns how many were read, or -1.
    int DigitRun(int minCount, int maxCount, int& out) {
        int value = 0;
        int count = 0;
        while (count < maxCount && !AtEnd() && Peek() >= '0' && Peek() <= '9') {
            // There is no overflow check; the callers here ask for at most seven digits, which fit
            // an int.
            value = value * 10 + (Peek() - '0');
            ++pos_;
            ++count;
        }
        if (count < minCount) return -1;
        out = value;
        return count;
    }

private:
    std::string_view text_;
    size_t pos_ = 0;
};

// The pointer does not own its clock, and null means the system clock. Being a function-local
// static, it is also ready for code that runs during static initialization.
std::atomic<IClock*>& InstalledClock() {
    static std::atomic<IClock*> clock{nullptr};
    return clock;
}

SystemClock& TheSystemClock() {
    static SystemClock clock;
    return clock;
}

}  // namespace

const TimeSpan TimeSpan::Zero{};

TimeSpan TimeSpan::FromDays(double days) {
    return TimeSpan(RoundToTicks(days, TicksPerDay));
}
TimeSpan TimeSpan::FromHours(double hours) {
    return TimeSpan(RoundToTicks(hours, TicksPerHour));
}
TimeSpan TimeSpan::FromMinutes(double minutes) {
    return TimeSpan(RoundToTicks(minutes, TicksPerMinute));
}
TimeSpan TimeSpan::FromSeconds(double seconds) {
    return TimeSpan(RoundToTicks(seconds, TicksPerSecond));
}
TimeSpan TimeSpan::FromMilliseconds(double milliseconds) {
    return TimeSpan(RoundToTicks(milliseconds, TicksPerMillisecond));
}

const DateTime DateTime::MinValue{0, DateTimeKind::Unspecified};
const DateTime DateTime::MaxValue{MaxTicks, DateTimeKind::Unspecified};
const DateTime DateTime::UnixEpoch{UnixEpochTicks, DateTimeKind::Utc};

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind_)
    : kind(kind_) {
    // Invalid fields are logged and give the first tick of year 1 with the requested kind. Code
    // handling outside input should call IsValid itself, as the parsers below do.
    if (!IsValid(year, month, day, hour, minute, second, millisecond)) {
        Log::Error(fmt::format("DateTime: invalid date and time {}-{}-{} {}:{}:{}.{}", year, month, day, hour,
                               minute, second, millisecond));
        ticks = 0;
        return;
    }
    ticks = DateToTicks(year, month, day) + hour * TimeSpan::TicksPerHour +
            minute * TimeSpan::TicksPerMinute + second * TimeSpan::TicksPerSecond +
            millisecond * TimeSpan::TicksPerMillisecond;
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind_)
    : DateTime(year, month, day, hour, minute, second, 0, kind_) {}

bool DateTime::IsLeapYear(int year) {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

// Returns 0 for a year outside 1 to 9999 or a month outside 1 to 12. IsValid relies on this to
// reject them before it looks at the day.
int DateTime::DaysInMonth(int year, int month) {
    if (year < 1 || year > 9999 || month < 1 || month > 12) return 0;
    const int* daysToMonth = IsLeapYear(year) ? kDaysToMonth366 : kDaysToMonth365;
    return daysToMonth[month] - daysToMonth[month - 1];
}

// Seconds run only to 59, so a leap second written as 60 is refused.
bool DateTime::IsValid(int year, int month, int day, int hour, int minute, int second, int millisecond) {
    const int daysInMonth = DaysInMonth(year, month);
    return daysInMonth > 0 && day >= 1 && day <= daysInMonth && hour >= 0 && hour < 24 && minute >= 0 &&
           minute < 60 && second >= 0 && second < 60 && millisecond >= 0 && millisecond < 1000;
}

DateTime DateTime::Now() {
    return Clock::Now();
}
DateTime DateTime::UtcNow() {
    return Clock::UtcNow();
}
DateTime DateTime::Today() {
    return Clock::Now().Date();
}

int DateTime::Year() const {
    return CivilFromTicks(ticks).year;
}
int DateTime::Month() const {
    return CivilFromTicks(ticks).month;
}
int DateTime::Day() const {
    return CivilFromTicks(ticks).day;
}
int DateTime::DayOfYear() const {
    return CivilFromTicks(ticks).dayOfYear + 1;
}

engine::DayOfWeek DateTime::DayOfWeek() const {
    // 0001-01-01 was a Monday.
    return static_cast<engine::DayOfWeek>((ticks / kTicksPerDay + 1) % 7);
}

DateTime DateTime::Date() const {
    // Cuts off the time of day and keeps the kind, so a local time gives local midnight.
    return DateTime(ticks - ticks % kTicksPerDay, kind);
}

DateTime DateTime::AddDays(double days) const {
    return AddTicks(RoundToTicks(days, TimeSpan::TicksPerDay));
}
DateTime DateTime::AddHours(double hours) const {
    return AddTicks(RoundToTicks(hours, TimeSpan::TicksPerHour));
}
DateTime DateTime::AddMinutes(double minutes) const {
    return AddTicks(RoundToTicks(minutes, TimeSpan::TicksPerMinute));
}
DateTime DateTime::AddSeconds(double seconds) const {
    return AddTicks(RoundToTicks(seconds, TimeSpan::TicksPerSecond));
}
DateTime DateTime::AddMilliseconds(double milliseconds) const {
    return AddTicks(RoundToTicks(milliseconds, TimeSpan::TicksPerMillisecond));
}
DateTime DateTime::AddTicks(int64_t value) const {
    // Every Add method ends here, and the kind carries over. The shift is plain tick arithmetic:
    // adding a day to a local time moves the wall time by 24 hours, whatever daylight saving does.
    return DateTime(SaturatingAdd(ticks, value), kind);
}

// Takes the ticks as UTC whatever the kind says. The offset is that of the machine's time zone at
// that instant, whichever clock is installed.
TimeSpan DateTime::LocalUtcOffset(DateTime utc) {
    return TimeSpan(LocalOffsetSecondsAt(TicksToUnixSecondsFloor(utc.ticks)) * kTicksPerSecond);
}

DateTime DateTime::ToUniversalTime() const {
    // Local and Unspecified values both go on from here and are read as local wall time.
    if (kind == DateTimeKind::Utc) return *this;
    // The offset depends on the instant we are looking for: guess it from the wall time read as UTC, then
    // correct it once with the offset at the guessed instant. Wall times inside a daylight-saving gap or
    // overlap resolve to one of the candidate instants, as the C library does.
    const DateTime wallAsUtc(ticks, DateTimeKind::Utc);
    const TimeSpan firstGuess = LocalUtcOffset(wallAsUtc);
    // Two hours east of UTC, a wall time of 12:00 first guesses +2 from 12:00 UTC, then asks again
    // at 10:00 UTC. The second lookup matters when the offset changes between those two instants.
    const TimeSpan offset = LocalUtcOffset(wallAsUtc - firstGuess);
    return DateTime(SaturatingAdd(ticks, -offset.ticks), DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const {
    // An Unspecified value is taken as UTC here, while ToUniversalTime takes it as local, so a
    // round trip through both does not simply cancel out for that kind.
    if (kind == DateTimeKind::Local) return *this;
    return DateTime(SaturatingAdd(ticks, LocalUtcOffset(*this).ticks), DateTimeKind::Local);
}

int64_t DateTime::ToUnixSeconds() const {
    // Only Local values are converted; Unspecified ones count as UTC.
    const DateTime utc = kind == DateTimeKind::Local ? ToUniversalTime() : *this;
    return TicksToUnixSecondsFloor(utc.ticks);
}

DateTime DateTime::FromUnixSeconds(int64_t seconds) {
    constexpr int64_t kMinSeconds = -UnixEpochTicks / kTicksPerSecond;
    constexpr int64_t kMaxSeconds = (MaxTicks - UnixEpochTicks) / kTicksPerSecond;
    // Checked before the multiplication below, which could overflow for extreme input.
    // Out-of-range seconds are held at the first or last representable time.
    if (seconds < kMinSeconds) return DateTime(0, DateTimeKind::Utc);
    if (seconds > kMaxSeconds) return DateTime(MaxTicks, DateTimeKind::Utc);
    return DateTime(UnixEpochTicks + seconds * kTicksPerSecond, DateTimeKind::Utc);
}

std::string DateTime::ToRoundTripString() const {
    const CivilDate date = CivilFromTicks(ticks);
    // Integer-only formatting: fmt ignores the locale unless asked with 'L'.
    std::string text = fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:07}", date.year, date.month,
                                   date.day, Hour(), Minute(), Second(), ticks % kTicksPerSecond);
    if (kind == DateTimeKind::Utc) {
        text += 'Z';
    } else if (kind == DateTimeKind::Local) {
        // The offset must be looked up at the real instant, hence the conversion to UTC first; the
        // wall ticks read as UTC could fall on the other side of a daylight-saving change.
        const int64_t offsetMinutes = LocalUtcOffset(ToUniversalTime()).ticks / TimeSpan::TicksPerMinute;
        // The sign is written once and the rest formatted from the magnitude: -210 minutes become
        // -03:30, and -30 keeps its minus sign as -00:30.
        const int64_t magnitude = offsetMinutes < 0 ? -offsetMinutes : offsetMinutes;
        text += fmt::format("{}{:02}:{:02}", offsetMinutes < 0 ? '-' : '+', magnitude / 60, magnitude % 60);
    }
    return text;
}

// Reads what ToRoundTripString writes, with the fraction optional and one to seven digits long. No
// suffix gives Unspecified and Z gives Utc; a numeric offset gives the same instant in this
// machine's local time, so the wall time may differ from the text.
std::optional<DateTime> DateTime::ParseRoundTrip(std::string_view text) {
    TextReader in(text);
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (!in.Digits(4, year) || !in.Accept('-') || !in.Digits(2, month) || !in.Accept('-') ||
        !in.Digits(2, day) || !in.Accept('T') || !in.Digits(2, hour) || !in.Accept(':') ||
        !in.Digits(2, minute) || !in.Accept(':') || !in.Digits(2, second)) {
        return std::nullopt;
    }
    if (!IsValid(year, month, day, hour, minute, second)) return std::nullopt;

    int64_t fraction = 0;
    if (in.Accept('.')) {
        int digits = 0;
        const int count = in.DigitRun(1, 7, digits);
        if (count < 0) return std::nullopt;
        fraction = digits;
        // Pads to seven digits, which are then ticks: ".5" reads 5 and becomes 5,000,000, half a
        // second; ".05" reads 5 from two digits and becomes 500,000.
        for (int i = count; i < 7; ++i) fraction *= 10;
    }
    const int64_t wallTicks = DateToTicks(year, month, day) + hour * TimeSpan::TicksPerHour +
                              minute * TimeSpan::TicksPerMinute + second * kTicksPerSecond + fraction;

    if (in.AtEnd()) return DateTime(wallTicks, DateTimeKind::Unspecified);
    if (in.Accept('Z')) {
        if (!in.AtEnd()) return std::nullopt;
        return DateTime(wallTicks, DateTimeKind::Utc);
    }
    // Remembered before Accept consumes it, since the sign is applied only after the digits are
    // read. An eighth fraction digit also ends up here and is refused.
    const char sign = in.Peek();
    if (!in.Accept('+') && !in.Accept('-')) return std::nullopt;
    int offsetHours = 0, offsetMinutes = 0;
    if (!in.Digits(2, offsetHours) || !in.Accept(':') || !in.Digits(2, offsetMinutes) || !in.AtEnd()) {
        return std::nullopt;
    }
    // Allows offsets up to 14:00 in either direction, so 13:59 passes and 14:01 does not.
    if (offsetHours > 14 || offsetMinutes > 59 || (offsetHours == 14 && offsetMinutes != 0))
        return std::nullopt;
    int64_t offsetTicks = offsetHours * TimeSpan::TicksPerHour + offsetMinutes * TimeSpan::TicksPerMinute;
    if (sign == '-') offsetTicks = -offsetTicks;
    const int64_t utcTicks = wallTicks - offsetTicks;
    // Removing the offset can leave the supported range although the wall time was valid:
    // 0001-01-01T00:00:00+02:00 would lie two hours before tick 0.
    if (utcTicks < 0 || utcTicks > MaxTicks) return std::nullopt;
    return DateTime(utcTicks, DateTimeKind::Utc).ToLocalTime();
}

// Month first, to the second. The fraction and the kind are not written, so ParseGeneral cannot
// restore them.
std::string DateTime::ToGeneralString() const {
    const CivilDate date = CivilFromTicks(ticks);
    return fmt::format("{:02}/{:02}/{:04} {:02}:{:02}:{:02}", date.month, date.day, date.year, Hour(),
                       Minute(), Second());
}

std::optional<DateTime> DateTime::ParseGeneral(std::string_view text) {
    TextReader in(text);
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    // Month, day and hour may have one or two digits; the year needs four, and minutes and seconds
    // two. "3/7/2024 9:05:00" is March 7, while "3/7/24 9:05:00" is refused.
    if (in.DigitRun(1, 2, month) < 0 || !in.Accept('/') || in.DigitRun(1, 2, day) < 0 || !in.Accept('/') ||
        !in.Digits(4, year) || !in.Accept(' ') || in.DigitRun(1, 2, hour) < 0 || !in.Accept(':') ||
        !in.Digits(2, minute) || !in.Accept(':') || !in.Digits(2, second) || !in.AtEnd()) {
        return std::nullopt;
    }
    if (!IsValid(year, month, day, hour, minute, second)) return std::nullopt;
    return DateTime(DateToTicks(year, month, day) + hour * TimeSpan::TicksPerHour +
                        minute * TimeSpan::TicksPerMinute + second * kTicksPerSecond,
                    DateTimeKind::Unspecified);
}

DateTime SystemClock::UtcNow() const {
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    const int64_t ticks100ns =
        std::chrono::duration_cast<std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>>(sinceEpoch)
            .count();
    return DateTime(DateTime::UnixEpochTicks + ticks100ns, DateTimeKind::Utc);
}

DateTime SystemClock::Now() const {
    return UtcNow().ToLocalTime();
}

// Takes the ticks as UTC without converting, whatever kind is passed in. The fixed offset affects
// only Now().
FakeClock::FakeClock(DateTime utcNow, TimeSpan localOffset)
    : utcNow_(utcNow.ticks, DateTimeKind::Utc), localOffset_(localOffset) {}

DateTime FakeClock::Now() const {
    return DateTime(utcNow_.ticks + localOffset_.ticks, DateTimeKind::Local);
}

void FakeClock::SetUtcNow(DateTime utcNow) {
    utcNow_ = DateTime(utcNow.ticks, DateTimeKind::Utc);
}

// The fake time stands still between calls; only this and SetUtcNow move it, and a negative span
// moves it back.
void FakeClock::Advance(TimeSpan span) {
    utcNow_ = utcNow_ + span;
}

IClock& Clock::Current() {
    // The acquire load pairs with the release store in SetClock, so a thread that sees the new
    // pointer also sees the clock object as it was fully built.
    IClock* clock = InstalledClock().load(std::memory_order_acquire);
    return clock != nullptr ? *clock : TheSystemClock();
}

DateTime Clock::Now() {
    return Current().Now();
}
DateTime Clock::UtcNow() {
    return Current().UtcNow();
}
// Null brings the system clock back. The caller keeps ownership and must keep the clock alive
// while it is installed or other threads may still be using it.
void Clock::SetClock(IClock* clock) {
    InstalledClock().store(clock, std::memory_order_release);
}

// Saves the raw pointer, null included, so the destructor restores exactly what was installed.
// Nested scopes have to end in reverse order; otherwise an older one would put back the wrong
// clock.
ScopedClock::ScopedClock(IClock& clock) : previous_(InstalledClock().load(std::memory_order_acquire)) {
    Clock::SetClock(&clock);
}

ScopedClock::~ScopedClock() {
    Clock::SetClock(previous_);
}

}  // namespace engine
