// The day's challenge from the calendar alone: dates read and count as the calendar has them, a day
// deals a pinned seed and field, and the days in a row follow the days played.
#include "rules/daily_challenge.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace tessellon {
namespace {

TEST(CalendarDay, ReadsRealDatesOnly) {
    // The last two are ends of a case: 2024 is a leap year, so it has a 29 February, and
    // 9999-12-31 is the last day that four year digits can write. Text() has to give back the very
    // characters that were read.
    for (const char* good : {"1970-01-01", "2024-02-29", "2026-12-26", "9999-12-31"}) {
        const std::optional<CalendarDay> day = CalendarDay::Parse(good);
        ASSERT_TRUE(day) << good;
        EXPECT_EQ(day->Text(), good);
    }
    // Each fails for its own reason: 1900 divides by 100 but not by 400, so it has no 29 February,
    // and 1969-12-31 lies one day before serial 0. "+026-12-26" has the right length, but a sign
    // stands where a digit belongs.
    for (const char* bad : {"", "2026-12-26 ", "2026-1-26", "2025-02-29", "1900-02-29", "1969-12-31", "2026-13-01",
                            "2026-00-10", "2026-04-31", "+026-12-26", "2026/12/26", "２０２６-12-26"})
        EXPECT_FALSE(CalendarDay::Parse(bad)) << bad;
}

TEST(CalendarDay, CountsDaysAsTheCalendarDoes) {
    struct Case {
        const char* day;
        int64_t serial;
    };
    // Serials count days from 1970-01-01. For 2000-03-01 that is 30 * 365 + 7 leap days = 10957 up
    // to New Year, then 31 + 29 = 60 more, which makes 11017.
    for (const Case& c : {Case{"1970-01-01", 0}, Case{"2000-03-01", 11017}, Case{"2024-02-29", 19782},
                          Case{"2026-12-26", 20813}}) {
        EXPECT_EQ(CalendarDay::Parse(c.day)->Serial(), c.serial) << c.day;
        EXPECT_EQ(CalendarDay::FromSerial(c.serial).Text(), c.day);
    }
    for (int64_t serial = 0; serial < 40000; serial += 7) EXPECT_EQ(CalendarDay::FromSerial(serial).Serial(), serial);
}

TEST(DailyChallenge, ADayDealsTheSameSeedAndFieldEverywhere) {
    const CalendarDay day = *CalendarDay::Parse("2026-12-26");
    // Pinned values: a change to how the seed, field or key is derived would deal players another
    // game for the same date, and fails here.
    EXPECT_EQ(DailyChallenge::Seed(day), 1657592066);
    EXPECT_EQ(DailyChallenge::FieldIndex(day, 11), 8);
    EXPECT_EQ(DailyChallenge::Key(day), "Daily-2026-12-26");
    std::set<int32_t> seeds;
    std::set<int> fields;
    for (int64_t serial = 20000; serial < 20100; ++serial) {
        const CalendarDay d = CalendarDay::FromSerial(serial);
        const int32_t seed = DailyChallenge::Seed(d);
        EXPECT_GE(seed, 1);
        seeds.insert(seed);
        fields.insert(DailyChallenge::FieldIndex(d, 11));
    }
    EXPECT_EQ(seeds.size(), 100u) << "every day deals its own game";
    EXPECT_EQ(fields.size(), 11u) << "a hundred days visit every field";
}

TEST(DailyChallenge, DaysInARowFollowTheDaysPlayed) {
    const CalendarDay today = *CalendarDay::Parse("2026-12-26");
    const int64_t t = today.Serial();
    struct Case {
        std::optional<int64_t> last;
        int32_t streak, after;
    };
    // With a streak of 4, a last day of t - 1 gives 5 and t leaves 4, since a second game on one
    // day adds nothing. A gap, a last day in the future or no last day starts again at 1.
    for (const Case& c : {Case{std::nullopt, 0, 1}, Case{t - 1, 4, 5}, Case{t, 4, 4}, Case{t, 0, 1}, Case{t - 2, 9, 1},
                          Case{t + 3, 2, 1}})
        EXPECT_EQ(DailyChallenge::StreakAfter(c.last, c.streak, today), c.after)
            << (c.last ? *c.last - t : -99) << " " << c.streak;
}

}  // namespace
}  // namespace tessellon
