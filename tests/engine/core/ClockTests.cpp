// Dates as the save game stores them: ticks since 0001-01-01 and a culture-independent text form.
#include <clocale>
#include <locale>

#include <gtest/gtest.h>

#include <engine/core/Clock.h>

using namespace engine;

namespace {

TEST(DateTimeTest, TicksCountFromYearOne) {
    EXPECT_EQ(DateTime(1, 1, 1).ticks, 0);
    EXPECT_EQ(DateTime::UnixEpoch.ticks, DateTime::UnixEpochTicks);
    const DateTime d(2024, 2, 29, 23, 59, 58);
    EXPECT_EQ(d.Year(), 2024);
    EXPECT_EQ(d.Month(), 2);
    EXPECT_EQ(d.Day(), 29);
    EXPECT_EQ(d.Hour(), 23);
    // 2024 is a leap year, so 29 February exists, and two seconds after 23:59:58 is midnight on 1
    // March. The carry runs through minute, hour, day and month.
    EXPECT_EQ((d + TimeSpan::FromSeconds(2)).Day(), 1);
    EXPECT_EQ((d + TimeSpan::FromSeconds(2)).Month(), 3);
}

struct TextCase {
    const char* text;
    bool valid;
    // Compared only when valid is true; the refused cases leave it at 0.
    int64_t ticks;
};

class RoundTripText : public ::testing::TestWithParam<TextCase> {};

TEST_P(RoundTripText, Parses) {
    const auto& c = GetParam();
    auto parsed = DateTime::ParseRoundTrip(c.text);
    // Comparing has_value first means the result is dereferenced only when it holds a date.
    ASSERT_EQ(parsed.has_value(), c.valid) << c.text;
    if (c.valid) {
        EXPECT_EQ(parsed->ticks, c.ticks) << c.text;
    }
}

// One tick is 100 ns, so seven fraction digits are whole ticks: .1234567 adds 1234567 and .5 adds
// 5,000,000. Refused are 30 February, hour 25, a space in place of the T, and empty or meaningless
// text.
INSTANTIATE_TEST_SUITE_P(
    Clock, RoundTripText,
    ::testing::Values(
        TextCase{"2026-12-30T07:15:59.1234567Z", true, DateTime(2026, 12, 30, 7, 15, 59).ticks + 1234567},
        TextCase{"2026-12-30T07:15:59Z", true, DateTime(2026, 12, 30, 7, 15, 59).ticks},
        TextCase{"2026-12-30T07:15:59.5", true, DateTime(2026, 12, 30, 7, 15, 59).ticks + 5'000'000},
        TextCase{"0001-01-01T00:00:00.0000000Z", true, 0}, TextCase{"2026-02-30T00:00:00Z", false, 0},
        TextCase{"2026-12-30 07:15:59", false, 0}, TextCase{"garbage", false, 0}, TextCase{"", false, 0},
        TextCase{"2026-12-30T25:00:00Z", false, 0}));

// A German-style number format: comma decimals, dot grouping every three digits.
struct CommaDecimals : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // The byte value 3 is the group size and repeats, so a stream using this locale would print
    // the year 2031 as 2.031.
    std::string do_grouping() const override { return "\3"; }
};

TEST(DateTimeTest, RoundTripTextSurvivesAnotherSystemLanguage) {
    const DateTime utc = DateTime(2031, 7, 4, 18, 30, 5, DateTimeKind::Utc).AddTicks(42);
    const std::string written = utc.ToRoundTripString();
    EXPECT_EQ(written, "2031-07-04T18:30:05.0000042Z");

    // Switch both the C locale (if a German one is installed) and the C++ global locale, the way
    // a player's system language would, then read and write again.
    const std::string previousC = std::setlocale(LC_ALL, nullptr);
    // A default-constructed locale is a copy of the current global one, kept for restoring it.
    const std::locale previousGlobal;
    // If that locale is not installed, the call changes nothing and only the C++ locale below
    // differs.
    std::setlocale(LC_ALL, "de_DE.UTF-8");
    // The locale owns the facet and deletes it, so there is no matching delete here.
    std::locale::global(std::locale(std::locale::classic(), new CommaDecimals));
    auto read = DateTime::ParseRoundTrip(written);
    const std::string writtenAgain = utc.ToRoundTripString();
    const std::string general = utc.ToGeneralString();
    // Both locales are restored before the first assertion, because a failing ASSERT leaves the
    // function and later tests would run with the comma format.
    std::setlocale(LC_ALL, previousC.c_str());
    std::locale::global(previousGlobal);

    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->ticks, utc.ticks);
    EXPECT_EQ(read->kind, DateTimeKind::Utc);
    EXPECT_EQ(writtenAgain, written);
    EXPECT_EQ(general, "07/04/2031 18:30:05");
}

TEST(DateTimeTest, LocalTextCarriesItsOffsetAndReadsBackAsTheSameInstant) {
    const DateTime local = DateTime(2030, 1, 15, 12, 0, 0, DateTimeKind::Local);
    auto back = DateTime::ParseRoundTrip(local.ToRoundTripString());
    ASSERT_TRUE(back.has_value());
    // Comparing in universal time makes the check independent of the machine's time zone.
    EXPECT_EQ(back->ToUniversalTime().ticks, local.ToUniversalTime().ticks);
}

TEST(TimeSpanTest, PartsAndTotals) {
    // 27.5 hours and 7 seconds split into 1 day, 3 hours, 30 minutes and 7 seconds. The parts wrap
    // at their units, while TotalHours keeps the whole span.
    const TimeSpan s = TimeSpan::FromHours(27.5) + TimeSpan::FromSeconds(7);
    EXPECT_EQ(s.Days(), 1);
    EXPECT_EQ(s.Hours(), 3);
    EXPECT_EQ(s.Minutes(), 30);
    EXPECT_EQ(s.Seconds(), 7);
    EXPECT_NEAR(s.TotalHours(), 27.5 + 7.0 / 3600, 1e-9);
}

TEST(ClockTest, AnInjectedClockAnswersNow) {
    FakeClock fake(DateTime(2027, 3, 1, 8, 0, 0, DateTimeKind::Utc));
    // Declared after the fake, so it is destroyed first and never outlives the clock it refers to.
    ScopedClock scoped(fake);
    EXPECT_EQ(Clock::UtcNow().ticks, DateTime(2027, 3, 1, 8, 0, 0).ticks);
    fake.Advance(TimeSpan::FromMinutes(90));
    EXPECT_EQ(Clock::UtcNow().Hour(), 9);
    EXPECT_EQ(Clock::UtcNow().Minute(), 30);
}

}  // namespace
