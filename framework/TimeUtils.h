#pragma once
// Clock reading and the display texts of durations and timestamps: countdowns, time-ago
// labels and calendar dates in the device's local time zone. Worded texts come from the
// per-language table s_timeStrings, chosen by the text table's current language.
#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace QuorvelLib {

// Language code -> (format key -> format). Filled by initTimeString; a lookup of a missing
// language or key adds it with an empty value.
using TimeStringTable = std::map<std::string, std::map<std::string, std::string>>;
extern TimeStringTable s_timeStrings;

// Clocks. They read the system clock unless a clock source is installed.
int now();                 // seconds since the epoch
int64_t millisecondNow();  // milliseconds since the epoch
int64_t secondNow();       // millisecondNow() / 1000

// Installs the source every clock above reads, in milliseconds since the epoch, so that tests
// fix "now". An empty function restores the system clock; so does engine::Runtime::resetAll.
using ClockSource = std::function<int64_t()>;
void setClockSource(ClockSource source);

// Fills s_timeStrings with the languages "CN", "VI", "CN_HK" and "EN"; repeated calls give the
// same table. "CN" and "CN_HK" use the Chinese forms that are the table's keys, "VI" and "EN" their
// own ("4 m 59 s", "28/12/2026 00:00", "2 h ago").
void initTimeString();

// Durations in seconds, clock style without words.
std::string time2String(float seconds);   // "mm:ss" below an hour, else "hh:mm:ss"
std::string time2String2(float seconds);  // "m m ss s" of the part below an hour
std::string mtime2String(float seconds);  // "mm:ss.hh" of the part below an hour
// Durations with unit words.
std::string timeSnap2String(int seconds);       // every unit from days down, seconds always
std::string timeSnap2StringShort(int seconds);  // the largest unit (minutes with seconds)
std::string timeStamp2RemineTime(int seconds);  // one or two units, "0" below one second
// Elapsed time as a time-ago text, from the table or from the caller's formats.
std::string formatTimeGapString(int64_t gap);
std::string formatTimeGapString(int64_t gap, const std::string& dayFormat, const std::string& hourFormat,
                                const std::string& minuteFormat, const std::string& justNow);

// Timestamps (seconds since the epoch) in local time; each result holds at most 63 bytes.
std::string timeStamp2Time(int timestamp);
std::string timeStamp2DateTime(int timestamp);
std::string timeStamp2DateTimeEndWithHour(int timestamp);
std::string timeStamp2Date(int timestamp);
std::string timeStamp2DateWithoutYear(int timestamp);
// The caller's strftime format, without the table; an output too long for 63 bytes gives the
// empty text.
std::string timeStamp2Fmt(int timestamp, const char* format);

}  // namespace QuorvelLib
