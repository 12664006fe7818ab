/*
 * Converts calendar dates to day serials and back, and derives from a day's serial its seed, its
 * field and the player's streak. Seed, FieldIndex and StreakAfter all go through
 * CalendarDay::Serial, so month lengths and leap years don't concern them. Nothing keeps state:
 * the same day gives the same results on every call.
 */
#include "rules/daily_challenge.h"

#include <charconv>
#include <cstdio>

namespace tessellon {
namespace {

bool Leap(int32_t year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int32_t DaysIn(int32_t year, int32_t month) {
    constexpr int32_t days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && Leap(year) ? 29 : days[month - 1];
}

// The caller makes sure that at + count lies within text. from_chars also takes a minus sign, so a
// negative number gets through here and falls to Parse's range checks.
bool Digits(const std::string& text, size_t at, size_t count, int32_t& out) {
    const char* begin = text.data() + at;
    auto [stop, error] = std::from_chars(begin, begin + count, out);
    return error == std::errc() && stop == begin + count;
}

// SplitMix64's finaliser: every bit of the day's serial reaches every bit of the result.
uint64_t Mix(uint64_t z) {
    z += 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

}  // namespace

std::optional<CalendarDay> CalendarDay::Parse(const std::string& text) {
    CalendarDay d;
    if (text.size() != 10 || text[4] != '-' || text[7] != '-' || !Digits(text, 0, 4, d.year) ||
        !Digits(text, 5, 2, d.month) || !Digits(text, 8, 2, d.day))
        return std::nullopt;
    // The month is tested before the day because DaysIn uses it as an index. 2023-02-29 fails on
    // the day, 2024-02-29 passes.
    if (d.year < 1970 || d.month < 1 || d.month > 12 || d.day < 1 || d.day > DaysIn(d.year, d.month)) return std::nullopt;
    return d;
}

std::string CalendarDay::Text() const {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
    return text;
}

// The civil-from-days algorithm and its inverse, on the proleptic Gregorian calendar.
int64_t CalendarDay::Serial() const {
    // Years are counted from March, which puts the leap day last, so January and February belong
    // to the year before. For 1970-01-01, y is 1969, era 4, yoe 369, doy 306 and doe 135080:
    // 584388 + 135080 - 719468 = 0.
    const int64_t y = month <= 2 ? year - 1 : year;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

CalendarDay CalendarDay::FromSerial(int64_t serial) {
    const int64_t z = serial + 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    CalendarDay d;
    d.day = static_cast<int32_t>(doy - (153 * mp + 2) / 5 + 1);
    d.month = static_cast<int32_t>(mp < 10 ? mp + 3 : mp - 9);
    d.year = static_cast<int32_t>(yoe + era * 400 + (d.month <= 2 ? 1 : 0));
    return d;
}

int32_t DailyChallenge::Seed(const CalendarDay& day) {
    // The remainder is at most 2147483645, so the seed is never 0 and fits int32_t.
    return static_cast<int32_t>(1 + Mix(static_cast<uint64_t>(day.Serial())) % 0x7FFFFFFEull);
}

int DailyChallenge::FieldIndex(const CalendarDay& day, int fieldCount) {
    if (fieldCount <= 0) return 0;
    // The xor feeds Mix another number than Seed does, so the field isn't picked from the seed's
    // own value.
    return static_cast<int>(Mix(static_cast<uint64_t>(day.Serial()) ^ 0xDA11ull) % static_cast<uint64_t>(fieldCount));
}

std::string DailyChallenge::Key(const CalendarDay& day) { return "Daily-" + day.Text(); }

int32_t DailyChallenge::StreakAfter(std::optional<int64_t> lastPlayed, int32_t streak, const CalendarDay& today) {
    const int64_t serial = today.Serial();
    if (lastPlayed && *lastPlayed == serial) return streak < 1 ? 1 : streak;
    // A streak of 4 up to yesterday becomes 5. A last day later than today matches neither test
    // and starts over at 1.
    if (lastPlayed && *lastPlayed == serial - 1) return streak < 1 ? 1 : streak + 1;
    return 1;
}

}  // namespace tessellon
