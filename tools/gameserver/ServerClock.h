#pragma once
// The stand-in server's calendar on its one clock (ServerOptions::clock, seconds since the epoch,
// UTC): server days from midnight, weeks from Monday 00:00, windows of a day and cycles that start
// at midnight. Every rule of the server that renews, opens or ends goes by these.
#include <cstdint>

namespace clubsim::gameserver::calendar {

constexpr int64_t kDay = 86400;
constexpr int64_t kWeek = 7 * kDay;
// A period (day or week) that never was: what a gift never taken holds.
constexpr int64_t kNever = INT64_MIN;

// a / b rounded down, for times before the epoch too.
inline int64_t floorDiv(int64_t a, int64_t b) {
    const int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// The server day: whole days since 1 January 1970, each from UTC midnight.
inline int64_t dayOf(int64_t now) {
    return floorDiv(now, kDay);
}
inline int64_t midnightOf(int64_t now) {
    return dayOf(now) * kDay;
}
inline int64_t secondOfDay(int64_t now) {
    return now - midnightOf(now);
}

// The week from Monday 00:00 UTC: its number since the first Monday after the epoch (1 January
// 1970 was a Thursday, three days after a Monday), its first second and the first of the next.
inline int64_t weekOf(int64_t now) {
    return floorDiv(dayOf(now) + 3, 7);
}
inline int64_t weekStart(int64_t week) {
    return (week * 7 - 3) * kDay;
}
inline int64_t weekEndOf(int64_t now) {
    return weekStart(weekOf(now) + 1);
}

// A window of every day: from `start` to `end` seconds after midnight, the end not included.
struct DailyWindow {
    int32_t start = 0;
    int32_t end = 0;

    bool contains(int64_t now) const {
        const int64_t second = secondOfDay(now);
        return second >= start && second < end;
    }
    // Today's window in server time.
    int64_t opensToday(int64_t now) const { return midnightOf(now) + start; }
    int64_t closesToday(int64_t now) const { return midnightOf(now) + end; }
};

// A cycle of `length` seconds that starts again every midnight's multiple of it (a length that
// divides the day keeps every day alike): the number of the cycle running now and its start.
inline int64_t cycleOf(int64_t now, int64_t length) {
    return floorDiv(now, length);
}
inline int64_t cycleStart(int64_t cycle, int64_t length) {
    return cycle * length;
}

// The moment of a server day at a clock time: what a test sets the server clock to.
inline int64_t moment(int64_t day, int hour, int minute = 0, int second = 0) {
    return day * kDay + hour * 3600 + minute * 60 + second;
}

}  // namespace clubsim::gameserver::calendar
