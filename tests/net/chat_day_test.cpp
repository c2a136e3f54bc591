// The chat's local time texts keep 64-bit moments: where time_t is 32 bits (armhf), a moment past
// January 2038 is converted a calendar cycle closer and comes out as the 64-bit conversion does.
// The test environment runs in UTC.
#include "net/ChatDay.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <ctime>

namespace {

TEST(ChatDay, MomentsPastAThirtyTwoBitTimeComeOutAsInSixtyFourBits) {
    const int64_t moments[] = {
        0,
        1000000000,
        int64_t(INT32_MAX) - 1,
        int64_t(INT32_MAX) + 1,   // 2038-01-19 03:14:08, one past the 32-bit end
        2213872200,               // 2040-02-26 12:30: a leap year past it
        2214217800,               // 2040-03-01 12:30
        4102444740,               // 2099-12-31 23:59
        int64_t(INT32_MIN) - 60,  // 1901-12-13, before the 32-bit start
    };
    for (int64_t moment : moments) {
        SCOPED_TRACE(moment);
        std::tm wide{};
        std::tm narrow{};
        ASSERT_TRUE(tq::ChatDay::localTime(moment, &wide));
        ASSERT_TRUE(tq::ChatDay::localTime(moment, &narrow, INT32_MAX));
        EXPECT_EQ(narrow.tm_year, wide.tm_year);
        EXPECT_EQ(narrow.tm_mon, wide.tm_mon);
        EXPECT_EQ(narrow.tm_mday, wide.tm_mday);
        EXPECT_EQ(narrow.tm_hour, wide.tm_hour);
        EXPECT_EQ(narrow.tm_min, wide.tm_min);
        EXPECT_EQ(narrow.tm_sec, wide.tm_sec);
        EXPECT_EQ(narrow.tm_wday, wide.tm_wday);
        EXPECT_EQ(narrow.tm_yday, wide.tm_yday);
    }
    EXPECT_EQ(tq::ChatDay::timeText(2214217800), "3-1-12:30");
    EXPECT_EQ(tq::ChatDay::timeText(int64_t(INT32_MAX) + 1), "1-19-3:14");
}

TEST(ChatDay, AMomentNoCalendarHoldsGivesNoText) {
    std::tm local{};
    EXPECT_FALSE(tq::ChatDay::localTime(INT64_MAX, &local, INT32_MAX));
    EXPECT_FALSE(tq::ChatDay::localTime(INT64_MIN, &local, INT32_MAX));
    EXPECT_EQ(tq::ChatDay::timeText(INT64_MAX), "");
}

}  // namespace
