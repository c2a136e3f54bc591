/*
 * Reads the clock and turns durations and timestamps into display text. Worded results take their
 * format from s_timeStrings through lookup, using TextManager's current language; fill then
 * inserts numbers printf-style, while calendar passes the format to strftime in local time.
 * initTimeString must run before worded texts are requested, and again after a runtime reset,
 * which clears the table and the installed clock; without it the formats are empty.
 */
#include "framework/TimeUtils.h"

#include <sys/time.h>

#include <cmath>
#include <ctime>
#include <limits>
#include <utility>
#include <vector>

#include "framework/StringUtils.h"
#include "framework/TextManager.h"
#include "platform/engine/Runtime.h"

namespace QuorvelLib {

TimeStringTable s_timeStrings;

namespace {

// An empty function means the system clock. As a function-local static it is built on first use,
// independent of the initialization order of other files.
ClockSource& clockSource() {
    static ClockSource source;
    return source;
}

// Puts the clock and the table back to their start-up state between tests.
void ensureResetHook() {
    // The static's initializer runs once, so the hook is registered a single time however often
    // this is called. The functions here that change the clock or the table call it first, so
    // their changes are undone by a reset.
    static const bool hooked = [] {
        engine::Runtime::onReset([] {
            clockSource() = nullptr;
            s_timeStrings.clear();
        });
        return true;
    }();
    (void)hooked;
}

// One row of the time-format table: the key, which is also the form of "CN" and "CN_HK", and
// the forms of "VI" and "EN".
struct TimeFormat {
    // Also the exact string the callers pass to lookup; a key changed here but not there would
    // yield an empty format.
    const char* key;
    const char* vietnamese;
    const char* english;
};

// Unit words (the rows without "%") follow a number directly; the English ones carry their own
// spaces, and the texts built from them lose the last one.
const std::vector<TimeFormat>& timeFormats() {
    // Rows with %Y, %m or %H are strftime formats, where %d is the day of the month; in the other
    // rows %d is a printf number. Translations of the printf rows must keep the order of the
    // numbers, since these are passed by position.
    static const std::vector<TimeFormat> formats = {
        {"%H:%M", "%H:%M", "%H:%M"},
        {"%Y年%m月%d日%H:%M:%S", "%Hh:%Mm:%Ss%d/%m/%Y", "%d/%m/%Y %H:%M:%S"},
        {"%Y年%m月%d日%H点", "%Hh%d/%m/%Y", "%d/%m/%Y %H:00"},
        {"%Y年%m月%d日", "Ngày %d tháng %m năm %Y", "%d/%m/%Y"},
        {"%m月%d日", "Ngày %d tháng %m", "%d/%m"},
        {"%d天", "%d day", "%d d"},
        {"%d天%d小时", "%d d %d h", "%d d %d h"},
        {"%d小时", "%d h", "%d h"},
        {"%d小时%d分", "%d h%d m", "%d h %d m"},
        {"%d分钟", "%d m", "%d m"},
        {"%d分%d秒", "%d m %d s", "%d m %d s"},
        {"%d秒", "%d s", "%d s"},
        {"%d天前", "%d d", "%d d ago"},
        {"%d小时前", "%d h", "%d h ago"},
        {"%d分钟前", "%d m", "%d m ago"},
        {"%d秒前", "%d s", "%d s ago"},
        {"刚刚", "chi", "just now"},
        {"天", " d", " d "},
        {"小时", " h", " h "},
        {"分", " m", " m "},
        {"秒", "s", " s "},
    };
    return formats;
}

// The format of a key in the current language.
const std::string& lookup(const char* key) {
    ensureResetHook();
    const std::string& language = TextManager::sharedTextManager()->getLanguage();
    // Adding to a std::map does not move its existing entries, so references from several lookups
    // can be held together, as formatTimeGapString does.
    return s_timeStrings[language][key];
}

// A duration arrives as a float; cut it toward zero without leaving the int range.
int wholeSeconds(float seconds) {
    if (std::isnan(seconds)) return 0;
    if (seconds >= float(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (seconds <= float(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return int(seconds);
}

// Fills a format with one or two numbers (printf ignores an unused second one). The formats are
// the table's own or the caller's, never text from outside.
std::string fill(const std::string& format, int a, int b = 0) {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
#pragma GCC diagnostic ignored "-Wformat-security"
    return string_format(format.c_str(), a, b);
#pragma GCC diagnostic pop
}

std::string calendar(int timestamp, const char* format) {
    if (!format || !*format) return std::string();
    time_t t = time_t(timestamp);
    struct tm local;
    if (!localtime_r(&t, &local)) return std::string();
    char buffer[64];
    size_t n = strftime(buffer, sizeof buffer, format, &local);
    // strftime returns 0 when the output does not fit and leaves the buffer unspecified, so the
    // text is built from n and not from a terminator.
    return std::string(buffer, n);
}

// Shows the largest whole unit and drops the rest: 7300 seconds fill the hour format with 2. A gap
// below one minute, and any negative gap, gives the just-now text. A null justNow means taking
// that text from the table.
std::string gapText(int64_t gap, const std::string& dayFormat, const std::string& hourFormat,
                    const std::string& minuteFormat, const std::string* justNow) {
    int64_t days = gap / 86400;
    if (days >= 1) return fill(dayFormat, int(days));
    int64_t r = gap - days * 86400;
    if (r >= 3600) return fill(hourFormat, int(r / 3600));
    if (r % 3600 >= 60) return fill(minuteFormat, int((r % 3600) / 60));
    return justNow ? *justNow : lookup("刚刚");
}

}  // namespace

void setClockSource(ClockSource source) {
    ensureResetHook();
    clockSource() = std::move(source);
}

// An installed source is called anew on every read, so it may advance between two calls.
int64_t millisecondNow() {
    if (clockSource()) return clockSource()();
    struct timeval tv;
    gettimeofday(&tv, nullptr);
    return int64_t(tv.tv_sec) * 1000 + int64_t(tv.tv_usec) / 1000;
}

int64_t secondNow() {
    return millisecondNow() / 1000;
}

int now() {
    // With a source installed the seconds come from its milliseconds, so now and secondNow agree:
    // 1500 gives 1 in both.
    if (clockSource()) return int(secondNow());
    return int(time(nullptr));
}

void initTimeString() {
    ensureResetHook();
    // Each code becomes a std::string so that == below compares the characters and not the
    // pointers.
    for (const std::string language : {"CN", "VI", "CN_HK", "EN"}) {
        std::map<std::string, std::string> formats;
        for (const TimeFormat& row : timeFormats()) {
            formats[row.key] = language == "VI" ? row.vietnamese : language == "EN" ? row.english : row.key;
        }
        // Replaces the language's whole map, which also removes empty entries left by lookups made
        // before the table was filled.
        s_timeStrings[language] = std::move(formats);
    }
}

// 3599 gives "59:59" and 3725 gives "01:02:05". Hours are not wrapped into days, so 360000 gives
// "100:00:00".
std::string time2String(float seconds) {
    int s = wholeSeconds(seconds);
    if (s < 3600) return string_format("%02d:%02d", (s % 3600) / 60, s % 60);
    return string_format("%02d:%02d:%02d", s / 3600, (s % 3600) / 60, s % 60);
}

std::string time2String2(float seconds) {
    int s = wholeSeconds(seconds) % 3600;
    return string_format("%d m %02d s", s / 60, s % 60);
}

std::string mtime2String(float seconds) {
    int whole = wholeSeconds(seconds);
    int s = whole % 3600;
    // The fraction is taken against the full count of seconds, before hours are removed, and is
    // cut, not rounded: 65.25 gives 25 and the text "01:05.25".
    int hundredths = wholeSeconds((seconds - float(whole)) * 100.0f);
    return string_format("%s%d:%s%d.%s%d", s < 600 ? "0" : "", s / 60, s % 60 < 10 ? "0" : "", s % 60,
                         hundredths < 10 ? "0" : "", hundredths);
}

// Units that are zero are left out, except the seconds: in "EN" 86405 gives "1 d 5 s" and 90061
// gives "1 d 1 h 1 m 1 s".
std::string timeSnap2String(int seconds) {
    std::string text;
    if (seconds >= 86400) text += i2string(seconds / 86400) + lookup("天");
    int r = seconds % 86400;
    if (r >= 3600) text += i2string(r / 3600) + lookup("小时");
    int r2 = r % 3600;
    if (r2 >= 60) text += i2string(r2 / 60) + lookup("分");
    // Holds for every non-negative input, so 0 still produces a text.
    if (r2 % 60 >= 0) text += i2string(r2 % 60) + lookup("秒");
    return RTrim(text);
}

// In "EN" 3725 gives "1 h" and 125 gives "2 m 5 s"; a negative duration gives the empty text.
std::string timeSnap2StringShort(int seconds) {
    if (seconds >= 86400) return RTrim(i2string(seconds / 86400) + lookup("天"));
    if (seconds >= 3600) return RTrim(i2string(seconds / 3600) + lookup("小时"));
    if (seconds >= 60) {
        return RTrim(i2string(seconds / 60) + lookup("分") + i2string(seconds % 60) + lookup("秒"));
    }
    if (seconds >= 0) return RTrim(i2string(seconds) + lookup("秒"));
    return std::string();
}

std::string timeStamp2RemineTime(int s) {
    if (s < 1) return "0";
    if (s < 60) return fill(lookup("%d秒"), s);
    if (s < 3600) {
        if (s % 60 != 0) return fill(lookup("%d分%d秒"), s / 60, s % 60);
        return fill(lookup("%d分钟"), s / 60);
    }
    if (s < 86400) {
        // Leftover seconds are dropped, so the minutes appear only from a full one: 3630 gives the
        // hour alone, 3660 one hour and one minute. The day branch treats leftover minutes the
        // same way.
        if (s % 3600 >= 60) return fill(lookup("%d小时%d分"), s / 3600, (s % 3600) / 60);
        return fill(lookup("%d小时"), s / 3600);
    }
    if (s % 86400 >= 3600) return fill(lookup("%d天%d小时"), s / 86400, (s % 86400) / 3600);
    return fill(lookup("%d天"), s / 86400);
}

std::string formatTimeGapString(int64_t gap) {
    return gapText(gap, lookup("%d天前"), lookup("%d小时前"), lookup("%d分钟前"), nullptr);
}

std::string formatTimeGapString(int64_t gap, const std::string& dayFormat, const std::string& hourFormat,
                                const std::string& minuteFormat, const std::string& justNow) {
    // Passed by address so that an empty text from the caller is used as it is, and not mistaken
    // for a missing one.
    return gapText(gap, dayFormat, hourFormat, minuteFormat, &justNow);
}

// The key only selects the row; the format handed to calendar is the current language's. The same
// holds for the other timestamp functions except timeStamp2Fmt.
std::string timeStamp2Time(int timestamp) {
    return calendar(timestamp, lookup("%H:%M").c_str());
}

std::string timeStamp2DateTime(int timestamp) {
    return calendar(timestamp, lookup("%Y年%m月%d日%H:%M:%S").c_str());
}

std::string timeStamp2DateTimeEndWithHour(int timestamp) {
    return calendar(timestamp, lookup("%Y年%m月%d日%H点").c_str());
}

std::string timeStamp2Date(int timestamp) {
    return calendar(timestamp, lookup("%Y年%m月%d日").c_str());
}

std::string timeStamp2DateWithoutYear(int timestamp) {
    return calendar(timestamp, lookup("%m月%d日").c_str());
}

// A null or empty format gives the empty text.
std::string timeStamp2Fmt(int timestamp, const char* format) {
    return calendar(timestamp, format);
}

}  // namespace QuorvelLib
