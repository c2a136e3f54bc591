#include "framework/TimeUtils.h"

#include <gtest/gtest.h>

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
        setZone("UTC");
        engine::Runtime::resetAll();
    }
    static void setLanguage(const char* language) { TextManager::sharedTextManager()->setLanguage(language); }
    static void setZone(const char* zone) {
        setenv("TZ", zone, 1);
        tzset();
    }
};

TEST_F(TimeFormatTest, CalendarTextsFollowTheLanguageAndTheLocalZone) {
    const struct {
        const char* zone;
        const char* language;
        std::string (*format)(int);
        int timestamp;
        const char* text;
    } cases[] = {
        {"UTC", "EN", timeStamp2DateTime, 0, "1970年01月01日00:00:00"},
        {"UTC", "CN", timeStamp2Time, 1700000000, "22:13"},
        {"CST-8", "EN", timeStamp2DateTime, 0, "1970年01月01日08:00:00"},
        {"CST-8", "EN", timeStamp2DateTimeEndWithHour, 0, "1970年01月01日08点"},
        {"CST-8", "CN_HK", timeStamp2Date, 0, "1970年01月01日"},
        {"CST-8", "EN", timeStamp2DateWithoutYear, 0, "01月01日"},
        {"CST-8", "EN", timeStamp2Time, 0, "08:00"},
        {"CST-8", "VI", timeStamp2DateTime, 0, "08h:00m:00s01/01/1970"},
        {"CST-8", "VI", timeStamp2DateTimeEndWithHour, 0, "08h01/01/1970"},
        {"CST-8", "VI", timeStamp2Date, 0, "Ngày 01 tháng 01 năm 1970"},
        {"CST-8", "VI", timeStamp2DateWithoutYear, 0, "Ngày 01 tháng 01"},
        {"CST-8", "", timeStamp2Time, 0, ""},
        {"CST-8", "XX", timeStamp2DateTime, 0, ""},
        {"EST+5", "EN", timeStamp2DateTime, 0, "1969年12月31日19:00:00"},
    };
    for (const auto& c : cases) {
        setZone(c.zone);
        setLanguage(c.language);
        EXPECT_EQ(c.format(c.timestamp), c.text) << c.zone << " " << c.language << " " << c.timestamp;
    }
}

TEST_F(TimeFormatTest, CallerFormatIgnoresTheTable) {
    setLanguage("");
    EXPECT_EQ(timeStamp2Fmt(86400 * 365, "%Y-%m-%d"), "1971-01-01");
    EXPECT_EQ(timeStamp2Fmt(0, ""), "");
    // Output that would not fit the 63-byte limit gives the empty text.
    EXPECT_EQ(timeStamp2Fmt(0, "%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y"), "");
}

TEST_F(TimeFormatTest, ClockStyleDurations) {
    EXPECT_EQ(time2String(59.9f), "00:59");
    EXPECT_EQ(time2String(65.0f), "01:05");
    EXPECT_EQ(time2String(3600.0f), "01:00:00");
    EXPECT_EQ(time2String(360000.0f), "100:00:00");
    EXPECT_EQ(time2String(1e20f), "596523:14:07");
    EXPECT_EQ(time2String2(3725.0f), "2 m 05 s");
    EXPECT_EQ(time2String2(59.0f), "0 m 59 s");
    EXPECT_EQ(mtime2String(65.25f), "01:05.25");
    EXPECT_EQ(mtime2String(3725.5f), "02:05.50");
    EXPECT_EQ(mtime2String(605.03125f), "10:05.03");
}

std::string gap(int seconds) {
    return formatTimeGapString(int64_t(seconds));
}

TEST_F(TimeFormatTest, WordedDurationsInTwoLanguagesAndAnUnknownOne) {
    const struct {
        const char* language;
        std::string (*format)(int);
        int seconds;
        const char* text;
    } cases[] = {
        {"CN", timeSnap2String, 93784, "1天2小时3分4秒"},
        {"CN", timeSnap2String, 3600, "1小时0秒"},
        {"CN", timeSnap2String, 0, "0秒"},
        {"CN", timeSnap2String, -61, ""},
        {"VI", timeSnap2String, 93784, "1 d2 h3 m4s"},
        {"", timeSnap2String, 61, "11"},
        {"CN", timeSnap2StringShort, 93784, "1天"},
        {"CN", timeSnap2StringShort, 7200, "2小时"},
        {"CN", timeSnap2StringShort, 125, "2分5秒"},
        {"CN", timeSnap2StringShort, 120, "2分0秒"},
        {"CN", timeSnap2StringShort, 45, "45秒"},
        {"CN", timeSnap2StringShort, -1, ""},
        {"VI", timeSnap2StringShort, 125, "2 m5s"},
        {"EN", timeStamp2RemineTime, 0, "0"},
        {"EN", timeStamp2RemineTime, -5, "0"},
        {"EN", timeStamp2RemineTime, 45, "45秒"},
        {"EN", timeStamp2RemineTime, 90, "1分30秒"},
        {"EN", timeStamp2RemineTime, 120, "2分钟"},
        {"EN", timeStamp2RemineTime, 3725, "1小时2分"},
        {"EN", timeStamp2RemineTime, 3630, "1小时"},
        {"EN", timeStamp2RemineTime, 90000, "1天1小时"},
        {"EN", timeStamp2RemineTime, 86400, "1天"},
        {"VI", timeStamp2RemineTime, 90, "1 m 30 s"},
        {"VI", timeStamp2RemineTime, 3725, "1 h2 m"},
        {"VI", timeStamp2RemineTime, 86400, "1 day"},
        {"VI", timeStamp2RemineTime, 90000, "1 d 1 h"},
        {"", timeStamp2RemineTime, 90, ""},
        {"", timeStamp2RemineTime, 0, "0"},
        {"CN", gap, 90000, "1天前"},
        {"CN", gap, 86399, "23小时前"},
        {"CN", gap, 7300, "2小时前"},
        {"CN", gap, 125, "2分钟前"},
        {"CN", gap, 60, "1分钟前"},
        {"CN", gap, 59, "刚刚"},
        {"CN", gap, -10, "刚刚"},
        {"VI", gap, 90000, "1 d"},
        {"VI", gap, 7300, "2 h"},
        {"VI", gap, 125, "2 m"},
        {"VI", gap, 59, "chi"},
        {"XX", gap, 90000, ""},
    };
    for (const auto& c : cases) {
        setLanguage(c.language);
        EXPECT_EQ(c.format(c.seconds), c.text) << "'" << c.language << "' " << c.seconds;
    }
}

TEST_F(TimeFormatTest, TimeGapWithTheCallersTexts) {
    setLanguage("");
    const std::string day = "%dd ago", hour = "%dh ago", minute = "%dm ago", justNow = "now %d";
    EXPECT_EQ(formatTimeGapString(int64_t(3) * 86400 + 5, day, hour, minute, justNow), "3d ago");
    EXPECT_EQ(formatTimeGapString(3601, day, hour, minute, justNow), "1h ago");
    EXPECT_EQ(formatTimeGapString(61, day, hour, minute, justNow), "1m ago");
    EXPECT_EQ(formatTimeGapString(1, day, hour, minute, justNow), "now %d");
    EXPECT_EQ(formatTimeGapString(-100, day, hour, minute, justNow), "now %d");
}

TEST_F(TimeFormatTest, FillingTheTableAgainReplacesTheFourLanguages) {
    const TimeStringTable filled = s_timeStrings;
    EXPECT_EQ(filled.size(), 4u);
    for (const auto& language : filled) EXPECT_EQ(language.second.size(), 21u) << language.first;
    EXPECT_EQ(filled.at("EN").at("刚刚"), "刚刚");
    s_timeStrings["EN"]["extra"] = "x";
    s_timeStrings["EN"]["刚刚"] = "changed";
    initTimeString();
    EXPECT_EQ(s_timeStrings, filled);
}

TEST_F(TimeFormatTest, LookupsBeforeTheTableIsFilledGiveEmptyTexts) {
    engine::Runtime::resetAll();
    EXPECT_TRUE(s_timeStrings.empty());
    setLanguage("CN");
    EXPECT_EQ(timeStamp2RemineTime(90), "");
    EXPECT_EQ(timeSnap2String(61), "11");
}

TEST_F(TimeFormatTest, ClocksReadTheInstalledSource) {
    setClockSource([] { return int64_t(1700000000123); });
    EXPECT_EQ(millisecondNow(), 1700000000123);
    EXPECT_EQ(secondNow(), 1700000000);
    EXPECT_EQ(now(), 1700000000);

    // Back on the system clock after a reset: all three agree to the second.
    engine::Runtime::resetAll();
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
