#include "net/ChatDay.h"

#include <ctime>
#include <limits>

#include "framework/StringUtils.h"
#include "framework/TimeUtils.h"

namespace tq {
namespace {

constexpr int kMonthDays = 30;
constexpr int kYearDays = 12 * kMonthDays;

// One or two decimal digits without a leading zero; false for anything else.
bool readNumber(const std::string& text, size_t begin, size_t end, int* value) {
    size_t length = end - begin;
    if (length < 1 || length > 2 || text[begin] == '0') return false;
    int n = 0;
    for (size_t i = begin; i < end; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        n = n * 10 + (text[i] - '0');
    }
    *value = n;
    return true;
}

}  // namespace

bool ChatDay::localTime(int64_t seconds, std::tm* local, int64_t timeLimit) {
    // The Gregorian calendar repeats its days, weekdays and leap years every 28 years between
    // 1901 and 2099, so a moment outside what time_t holds is moved by whole cycles into its
    // range, converted, and its year moved back.
    constexpr int64_t kCycleYears = 28;
    constexpr int64_t kCycleSeconds = (kCycleYears * 365 + kCycleYears / 4) * 86400;
    // A margin of a day keeps the time zone's offset inside the range too.
    const int64_t limit = timeLimit - 86400;
    int64_t cycles = 0;
    if (seconds > limit) cycles = (seconds - limit) / kCycleSeconds + 1;
    if (seconds < -limit) cycles = -((-limit - seconds) / kCycleSeconds + 1);
    // Past about 60 million years the year no longer fits the calendar's int.
    if (cycles > (1LL << 21) || cycles < -(1LL << 21)) return false;
    seconds -= cycles * kCycleSeconds;
    // Never a value time_t cannot hold: the plain conversion would wrap it.
    if (seconds > timeLimit || seconds < -timeLimit) return false;
    const std::time_t moment = static_cast<std::time_t>(seconds);
    if (!localtime_r(&moment, local)) return false;
    local->tm_year += int(cycles * kCycleYears);
    return true;
}

std::string ChatDay::timeText(int64_t seconds) {
    std::tm local{};
    if (!localTime(seconds, &local)) return std::string();
    return QuorvelLib::string_format("%d-%d-%d:%d", local.tm_mon + 1, local.tm_mday, local.tm_hour,
                                     local.tm_min);
}

std::string ChatDay::nowText() {
    return timeText(QuorvelLib::secondNow());
}

std::string ChatDay::dayOf(const std::string& timeText) {
    size_t first = timeText.find('-');
    if (first == std::string::npos) return timeText;
    size_t second = timeText.find('-', first + 1);
    return second == std::string::npos ? timeText : timeText.substr(0, second);
}

bool ChatDay::parse(const std::string& day, int* month, int* dayOfMonth) {
    size_t hyphen = day.find('-');
    if (hyphen == std::string::npos) return false;
    int m = 0;
    int d = 0;
    if (!readNumber(day, 0, hyphen, &m) || !readNumber(day, hyphen + 1, day.size(), &d)) return false;
    if (m > 12 || d > 31) return false;
    if (month) *month = m;
    if (dayOfMonth) *dayOfMonth = d;
    return true;
}

int ChatDay::age(int month, int dayOfMonth, int todayMonth, int todayDayOfMonth) {
    const int difference = (todayMonth * kMonthDays + todayDayOfMonth) - (month * kMonthDays + dayOfMonth);
    // The name holds no year: of the days it can be, take the one that lies at most kLaterDays
    // ahead and otherwise in the past.
    const int days = ((difference % kYearDays) + kYearDays) % kYearDays;
    return days >= kYearDays - kLaterDays ? days - kYearDays : days;
}

}  // namespace tq
