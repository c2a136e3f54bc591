/*
 * Checks the functions that turn timestamps and durations into text, and the clocks behind them.
 * The fixture fills the table of formats and unit words before each test, and a test then picks a
 * language on the shared TextManager and compares results with literal strings. The formatters
 * take no language argument, so the language has to be set before the call. Zone, language, table
 * and clock source are process-wide state, which is why tear-down puts the zone back to UTC and
 * resets the runtime.
 */
#include "framework/TimeUtils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <string>

#include "framework/TextManager.h"
#include "platform/engine/Runtime.h"

namespace {

using namespace QuorvelLib;

// Runs each test with the filled table in a chosen language and restores the time zone.
class TimeFormatTest : public ::testing::Test {
protected:
    void SetUp() override { initTimeString(); }
    void TearDown() override {
        // TZ belongs to the process environment and resetAll is not given it, so a zone left
        // behind by one test would shift the calendar texts of the next.
        setZone("UTC");
        engine::Runtime::resetAll();
    }
    static void setLanguage(const char* language) { TextManager::sharedTextManager()->setLanguage(language); }
    static void setZone(const char* zone) {
        // The last argument makes setenv overwrite a TZ that is already set. tzset then has the C
        // library read the variable again, since not every local time conversion does so by
        // itself.
        setenv("TZ", zone, 1);
        tzset();
    }
};

// Gives the 64-bit function the signature std::string(int), so it can sit in the same table of
// function pointers as the other formatters.
std::string gap(int seconds) {
    return formatTimeGapString(int64_t(seconds));
}

// Every worded form in the four languages of the table: "CN" and "CN_HK" share the Chinese forms,
// "VI" and "EN" have their own.
TEST_F(TimeFormatTest, EveryFormReadsInEachLanguage) {
    const int march = 1772888709;     // 2026-03-07 13:05:09 UTC
    // Midnight shows that hour 0 is written with two digits, as 00.
    const int december = 1798416000;  // 2026-12-28 00:00:00 UTC
    // 93784 is 86400 + 7200 + 180 + 4, one of each unit down to seconds. The long form skips zero
    // units but keeps zero seconds, so 3600 gives "1 h 0 s". The countdown keeps at most two units
    // and drops a zero second one: 3725 is 1 h 2 m with 5 seconds cut, and 3630 is just 1 h. Time
    // ago rounds down, so 86399, one second short of a day, is 23 h.
    const struct {
        std::string (*format)(int);
        int value;
        const char* chinese;
        const char* vietnamese;
        const char* english;
    } cases[] = {
        // Dates and times.
        {timeStamp2Time, march, "13:05", "13:05", "13:05"},
        {timeStamp2DateTime, march, "2026年03月07日13:05:09", "13h:05m:09s07/03/2026", "07/03/2026 13:05:09"},
        {timeStamp2DateTimeEndWithHour, march, "2026年03月07日13点", "13h07/03/2026", "07/03/2026 13:00"},
        {timeStamp2DateTimeEndWithHour, december, "2026年12月28日00点", "00h28/12/2026", "28/12/2026 00:00"},
        {timeStamp2Date, march, "2026年03月07日", "Ngày 07 tháng 03 năm 2026", "07/03/2026"},
        {timeStamp2DateWithoutYear, march, "03月07日", "Ngày 07 tháng 03", "07/03"},
        // Durations with every unit from days down, seconds always.
        {timeSnap2String, 93784, "1天2小时3分4秒", "1 d2 h3 m4s", "1 d 2 h 3 m 4 s"},
        {timeSnap2String, 3600, "1小时0秒", "1 h0s", "1 h 0 s"},
        {timeSnap2String, 0, "0秒", "0s", "0 s"},
        {timeSnap2String, -61, "", "", ""},
        // The largest unit (minutes with their seconds).
        {timeSnap2StringShort, 93784, "1天", "1 d", "1 d"},
        {timeSnap2StringShort, 7200, "2小时", "2 h", "2 h"},
        {timeSnap2StringShort, 125, "2分5秒", "2 m5s", "2 m 5 s"},
        {timeSnap2StringShort, 120, "2分0秒", "2 m0s", "2 m 0 s"},
        {timeSnap2StringShort, 45, "45秒", "45s", "45 s"},
        {timeSnap2StringShort, -1, "", "", ""},
        // Countdowns: one or two units.
        {timeStamp2RemineTime, 0, "0", "0", "0"},
        {timeStamp2RemineTime, -5, "0", "0", "0"},
        {timeStamp2RemineTime, 45, "45秒", "45 s", "45 s"},
        {timeStamp2RemineTime, 90, "1分30秒", "1 m 30 s", "1 m 30 s"},
        {timeStamp2RemineTime, 299, "4分59秒", "4 m 59 s", "4 m 59 s"},
        {timeStamp2RemineTime, 120, "2分钟", "2 m", "2 m"},
        {timeStamp2RemineTime, 3725, "1小时2分", "1 h2 m", "1 h 2 m"},
        {timeStamp2RemineTime, 3630, "1小时", "1 h", "1 h"},
        {timeStamp2RemineTime, 90000, "1天1小时", "1 d 1 h", "1 d 1 h"},
        {timeStamp2RemineTime, 86400, "1天", "1 day", "1 d"},
        {timeStamp2RemineTime, 518400, "6天", "6 day", "6 d"},
        // Time ago.
        {gap, 90000, "1天前", "1 d", "1 d ago"},
        {gap, 86399, "23小时前", "23 h", "23 h ago"},
        {gap, 7300, "2小时前", "2 h", "2 h ago"},
        {gap, 125, "2分钟前", "2 m", "2 m ago"},
        {gap, 60, "1分钟前", "1 m", "1 m ago"},
        {gap, 59, "刚刚", "chi", "just now"},
        {gap, -10, "刚刚", "chi", "just now"},
    };
    for (const auto& c : cases) {
        // The Chinese text is listed twice, so each case runs four times and CN_HK must match CN
        // exactly.
        const struct {
            const char* language;
            const char* text;
        } languages[] = {{"CN", c.chinese}, {"CN_HK", c.chinese}, {"VI", c.vietnamese}, {"EN", c.english}};
        for (const auto& language : languages) {
            setLanguage(language.language);
            // The streamed language and value identify the failing case, since the loop shares one
            // assertion.
            EXPECT_EQ(c.format(c.value), language.text) << language.language << " " << c.value;
        }
    }
}

// POSIX zone strings count hours west of Greenwich as positive. "CST-8" is therefore eight hours
// ahead of UTC and timestamp 0 reads 08:00, while "EST+5" is five hours behind and the same
// instant falls at 19:00 on 31 December 1969.
TEST_F(TimeFormatTest, CalendarTextsFollowTheLocalZone) {
    const struct {
        const char* zone;
        const char* language;
        std::string (*format)(int);
        int timestamp;
        const char* text;
    } cases[] = {
        {"UTC", "CN", timeStamp2DateTime, 0, "1970年01月01日00:00:00"},
        {"UTC", "CN", timeStamp2Time, 1700000000, "22:13"},
        {"CST-8", "CN", timeStamp2DateTime, 0, "1970年01月01日08:00:00"},
        {"CST-8", "EN", timeStamp2DateTimeEndWithHour, 0, "01/01/1970 08:00"},
        {"CST-8", "EN", timeStamp2Time, 0, "08:00"},
        {"CST-8", "VI", timeStamp2Date, 0, "Ngày 01 tháng 01 năm 1970"},
        {"EST+5", "EN", timeStamp2DateTime, 0, "31/12/1969 19:00:00"},
        {"EST+5", "CN", timeStamp2DateWithoutYear, 0, "12月31日"},
    };
    for (const auto& c : cases) {
        // Both settings outlive a case, so each case sets its own zone and language before
        // formatting.
        setZone(c.zone);
        setLanguage(c.language);
        EXPECT_EQ(c.format(c.timestamp), c.text) << c.zone << " " << c.language << " " << c.timestamp;
    }
}

// A language outside the table has every format and unit word empty.
TEST_F(TimeFormatTest, ALanguageOutsideTheTableGivesEmptyForms) {
    // Where the code joins numbers and unit words, the numbers survive: 61 is 1 minute 1 second
    // and gives "11". Where the whole form comes from the table, as for a countdown of 90, nothing
    // is left. A countdown of 0 still gives "0", because that answer does not depend on the table.
    const struct {
        const char* language;
        std::string (*format)(int);
        int value;
        const char* text;
    } cases[] = {
        {"", timeStamp2Time, 0, ""},        {"XX", timeStamp2DateTime, 0, ""},
        {"", timeSnap2String, 61, "11"},    {"", timeStamp2RemineTime, 90, ""},
        {"", timeStamp2RemineTime, 0, "0"}, {"XX", gap, 90000, ""},
    };
    for (const auto& c : cases) {
        setLanguage(c.language);
        EXPECT_EQ(c.format(c.value), c.text) << "'" << c.language << "' " << c.value;
    }
}

TEST_F(TimeFormatTest, CallerFormatIgnoresTheTable) {
    setLanguage("");
    // 1970 had 365 days, so this many seconds after the epoch is the first day of 1971. The
    // sixteen years in the last case would need 64 characters, one more than fits.
    EXPECT_EQ(timeStamp2Fmt(86400 * 365, "%Y-%m-%d"), "1971-01-01");
    EXPECT_EQ(timeStamp2Fmt(0, ""), "");
    // Output that would not fit the 63-byte limit gives the empty text.
    EXPECT_EQ(timeStamp2Fmt(0, "%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y"), "");
}

TEST_F(TimeFormatTest, ClockStyleDurations) {
    // Fractions of a second are cut off, not rounded: 59.9 stays 59 and does not become 01:00.
    EXPECT_EQ(time2String(59.9f), "00:59");
    EXPECT_EQ(time2String(65.0f), "01:05");
    EXPECT_EQ(time2String(3600.0f), "01:00:00");
    // Hours are not wrapped into days: 360000 / 3600 is 100.
    EXPECT_EQ(time2String(360000.0f), "100:00:00");
    // A float beyond the int range is held at 2147483647 seconds, which is 596523 hours, 14
    // minutes and 7 seconds.
    EXPECT_EQ(time2String(1e20f), "596523:14:07");
    // This form has no hours and drops them: 3725 is 1 h 2 m 5 s, and the 2 m 05 s remain.
    EXPECT_EQ(time2String2(3725.0f), "2 m 05 s");
    EXPECT_EQ(time2String2(59.0f), "0 m 59 s");
    // The inputs have fractions a float holds exactly (1/4, 1/2, 1/32), so the expected hundredths
    // do not hang on representation error.
    EXPECT_EQ(mtime2String(65.25f), "01:05.25");
    EXPECT_EQ(mtime2String(3725.5f), "02:05.50");
    EXPECT_EQ(mtime2String(605.03125f), "10:05.03");
}

TEST_F(TimeFormatTest, TimeGapWithTheCallersTexts) {
    setLanguage("");
    // The first three texts are formats that receive the count. The last is returned as it stands,
    // so its "%d" must come out unreplaced.
    const std::string day = "%dd ago", hour = "%dh ago", minute = "%dm ago", justNow = "now %d";
    EXPECT_EQ(formatTimeGapString(int64_t(3) * 86400 + 5, day, hour, minute, justNow), "3d ago");
    EXPECT_EQ(formatTimeGapString(3601, day, hour, minute, justNow), "1h ago");
    EXPECT_EQ(formatTimeGapString(61, day, hour, minute, justNow), "1m ago");
    EXPECT_EQ(formatTimeGapString(1, day, hour, minute, justNow), "now %d");
    EXPECT_EQ(formatTimeGapString(-100, day, hour, minute, justNow), "now %d");
}

TEST_F(TimeFormatTest, FillingTheTableAgainReplacesTheFourLanguages) {
    // A copy, because the edits below change s_timeStrings itself.
    const TimeStringTable filled = s_timeStrings;
    EXPECT_EQ(filled.size(), 4u);
    for (const auto& language : filled) EXPECT_EQ(language.second.size(), 21u) << language.first;
    EXPECT_EQ(filled.at("CN").at("刚刚"), "刚刚");
    EXPECT_EQ(filled.at("EN").at("刚刚"), "just now");
    // Every key has a form in each language; the English ones hold no Chinese character.
    for (const auto& entry : filled.at("CN")) {
        // The Chinese text is the key, so the CN_HK form must equal the key it is looked up by.
        EXPECT_EQ(filled.at("CN_HK").at(entry.first), entry.first);
        EXPECT_EQ(filled.at("EN").count(entry.first), 1u) << entry.first;
        EXPECT_EQ(filled.at("VI").count(entry.first), 1u) << entry.first;
        const std::string& english = filled.at("EN").at(entry.first);
        // Each byte of a Chinese character in UTF-8 is 0x80 or above. The cast matters because
        // plain char may be signed, and such bytes would then be negative and pass the comparison.
        EXPECT_TRUE(std::all_of(english.begin(), english.end(),
                                [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
            << entry.first << " -> " << english;
    }
    // One added key and one changed form: a refill that merely wrote the known keys over the old
    // table would leave "extra" behind and fail the comparison.
    s_timeStrings["EN"]["extra"] = "x";
    s_timeStrings["EN"]["刚刚"] = "changed";
    initTimeString();
    EXPECT_EQ(s_timeStrings, filled);
}

TEST_F(TimeFormatTest, LookupsBeforeTheTableIsFilledGiveEmptyTexts) {
    // Undoes the fill from SetUp. CN is then chosen, so it is the empty table and not an unknown
    // language that makes the texts empty.
    engine::Runtime::resetAll();
    EXPECT_TRUE(s_timeStrings.empty());
    setLanguage("CN");
    EXPECT_EQ(timeStamp2RemineTime(90), "");
    EXPECT_EQ(timeSnap2String(61), "11");
}

TEST_F(TimeFormatTest, ClocksReadTheInstalledSource) {
    // The source counts milliseconds. The two clocks in seconds divide by 1000 and lose the
    // trailing 123.
    setClockSource([] { return int64_t(1700000000123); });
    EXPECT_EQ(millisecondNow(), 1700000000123);
    EXPECT_EQ(secondNow(), 1700000000);
    EXPECT_EQ(now(), 1700000000);

    // Back on the system clock after a reset: all three agree to the second.
    engine::Runtime::resetAll();
    // The system clock can tick between the calls, so each reading is checked to lie between a
    // time taken before and one taken after, not for equality.
    const time_t before = time(nullptr);
    const int64_t ms = millisecondNow();
    const int64_t s = secondNow();
    const int n = now();
    const time_t after = time(nullptr);
    EXPECT_GE(ms / 1000, int64_t(before));
    EXPECT_LE(ms / 1000, int64_t(after));
    EXPECT_GE(s, int64_t(before));
    EXPECT_LE(s, int64_t(after));
    EXPECT_GE(n, int(before));
    EXPECT_LE(n, int(after));
}

}  // namespace
