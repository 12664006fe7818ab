#pragma once
// The day's challenge: a field and a seed derived from the calendar date (UTC) alone, so every
// player deals the same game that day; and the count of days in a row a player has played it.
#include <cstdint>
#include <optional>
#include <string>

namespace tessellon {

struct CalendarDay {
    int32_t year = 1970, month = 1, day = 1;

    // "YYYY-MM-DD" of a real date (years 1970 to 9999); nothing for anything else.
    static std::optional<CalendarDay> Parse(const std::string& text);
    std::string Text() const;
    // Days since 1970-01-01, and back.
    int64_t Serial() const;
    static CalendarDay FromSerial(int64_t serial);
    friend bool operator==(const CalendarDay&, const CalendarDay&) = default;
};

class DailyChallenge {
public:
    // The day's seed, 1 to 2^31 - 1, and which of fieldCount fields it is played on.
    static int32_t Seed(const CalendarDay& day);
    static int FieldIndex(const CalendarDay& day, int fieldCount);
    // The name its game and its best score are saved under, e.g. "Daily-2026-12-26".
    static std::string Key(const CalendarDay& day);
    // The days in a row after playing on `today`, given the last day played (its serial; none: 0
    // days so far) and the count then: the same day keeps it, the next day adds one, a gap starts over.
    static int32_t StreakAfter(std::optional<int64_t> lastPlayed, int32_t streak, const CalendarDay& today);
};

}  // namespace tessellon
