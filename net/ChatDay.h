#pragma once
// The day names of the chat history. A day is named by its month (1 to 12) and day of the
// month in decimal without leading zeros, joined by a hyphen ("3-7" for 7 March); it holds no
// year. The chat screen stamps messages with the local time text month-day-hour:minute
// ("3-7-9:5" for 7 March, 09:05), and a day name is that text up to its second hyphen.
#include <cstdint>
#include <ctime>
#include <limits>
#include <string>

namespace tq {

class ChatDay {
public:
    // Days older than this are dropped from the history.
    static constexpr int kKeptDays = 3;
    // Days up to this many later than today are kept too: the device's clock was moved back.
    static constexpr int kLaterDays = 3;

    // The local time text of a moment in seconds since the epoch ("" when the system cannot
    // convert it).
    static std::string timeText(int64_t seconds);
    // The local calendar time of a moment, kept in 64 bits where time_t is narrower (armhf,
    // where a 32-bit time_t ends in January 2038): a moment past `timeLimit` is converted 28 years
    // (one calendar cycle) at a time closer and its year put back. The limit is time_t's own;
    // tests give a 32-bit one.
    static bool localTime(int64_t seconds, std::tm* local,
                          int64_t timeLimit = int64_t(std::numeric_limits<std::time_t>::max()));
    // The local time text of now (the framework's clock, which tests fix).
    static std::string nowText();
    // A time text up to its second hyphen; the whole text when it has fewer.
    static std::string dayOf(const std::string& timeText);

    // True for a plain day name only: one or two digits, a hyphen, one or two digits, with a
    // month of 1 to 12 and a day of 1 to 31. Anything else must never name a directory.
    static bool parse(const std::string& day, int* month, int* dayOfMonth);

    // The age in days of a day name seen on a given day, counting every month as 30 days and
    // the year as 360: 0 for today, 1 for yesterday (31 December seen on 1 January included).
    // A day up to kLaterDays later than today, across the year's end too, is negative (-1 to
    // -3): the clock was moved back. Any other day later than today is from the year before.
    static int age(int month, int dayOfMonth, int todayMonth, int todayDayOfMonth);
};

}  // namespace tq
