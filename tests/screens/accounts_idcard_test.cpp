// The identity-number validator: lengths, regions, calendar dates, the check character, the
// 15 to 18 conversion and the birthday.
#include <gtest/gtest.h>

#include <string>

#include "screens/login/cCheckIdCard.h"

namespace {

// Checks cCheckIdCard through tables and single cases: whole numbers of 15 or 18 characters,
// calendar dates given as strings, the conversion from the short form to the long one, and the
// birthday read from a number. The conversion and the birthday answer bad input with an empty
// string, the other checks with false.
struct NumberCase {
    const char* number;
    bool valid;
    // Printed with the number when a row fails; it takes no part in the comparison.
    const char* why;
};

// 11010519491231002X and 440524188001010014 are valid numbers; the others differ from a valid
// number in the one place the case names (their check characters are right unless said).
const NumberCase kNumbers[] = {
    {"11010519491231002X", true, "18 characters with an X check character"},
    {"440524188001010014", true, "18 digits"},
    {"11010519491231002x", false, "a lower-case x where X is expected"},
    {"110105194912310021", false, "a wrong check digit"},
    {"10010519491231002X", false, "region prefix 10"},
    {"99010519491231002X", false, "region prefix 99"},
    {"110105200002290013", true, "29 February of 2000 (divisible by 400)"},
    {"110105200402290012", true, "29 February of 2004"},
    {"110105190002290017", false, "29 February of 1900 (divisible by 100)"},
    {"110105194900310014", false, "month 00"},
    {"110105194913310013", false, "month 13"},
    {"110105194912000013", false, "day 00"},
    {"110105194912320017", false, "day 32"},
    {"110105194904310011", false, "31 April"},
    {"1101051949123100", false, "16 characters"},
    {"11010519491231002", false, "17 characters"},
    {"11010519491231002X1", false, "19 characters"},
    {"", false, "empty"},
    {"11010519491231A02X", false, "a letter among the first 17 characters"},
    {"110105491231002", true, "15 digits, born 1949-12-31"},
    {"110105490231002", false, "15 digits, 31 February"},
    {"990105491231002", false, "15 digits, region 99"},
    {"11010549123100X", false, "15 characters that are not all digits"},
};

TEST(IdCardCheck, NumbersByLengthRegionDateAndCheckCharacter) {
    cCheckIdCard check;
    // EXPECT rather than ASSERT lets the remaining rows run after a mismatch, so one run reports
    // every wrong row.
    for (const NumberCase& c : kNumbers) {
        EXPECT_EQ(check.CheckIDCard(c.number), c.valid) << c.number << ": " << c.why;
    }
}

TEST(IdCardCheck, CalendarDates) {
    struct DateCase {
        const char *year, *month, *day;
        bool valid;
    };
    // A month without its leading zero ("2") is accepted, while an empty part or a letter within
    // the year makes the date invalid. 2000 is a leap year as a multiple of 400; 1900 is not.
    const DateCase dates[] = {
        {"2000", "02", "29", true},  {"2004", "2", "29", true},   {"1900", "02", "29", false},
        {"2001", "02", "28", true},  {"2001", "02", "29", false}, {"2001", "12", "31", true},
        {"2001", "11", "31", false}, {"2001", "00", "10", false}, {"2001", "13", "10", false},
        {"2001", "01", "00", false}, {"2001", "01", "32", false}, {"20a1", "01", "01", false},
        {"2001", "", "01", false},
    };
    cCheckIdCard check;
    for (const DateCase& d : dates) {
        EXPECT_EQ(check.CheckDate(d.year, d.month, d.day), d.valid)
            << d.year << "-" << d.month << "-" << d.day;
    }
}

// The century 19 goes in after the six region digits: 110105 + 19 + 491231002 gives 17 digits, and
// the check character X completes the 18. Inputs of 16 or 14 digits, or 15 characters ending in a
// letter, convert to an empty string.
TEST(IdCardCheck, FifteenDigitsBecomeEighteenWithTheirCheckCharacter) {
    cCheckIdCard check;
    const std::string longForm = check.per15To18("110105491231002");
    EXPECT_EQ(longForm, "11010519491231002X");
    EXPECT_TRUE(check.VarifyCode(longForm));
    EXPECT_TRUE(check.CheckIDCard15("110105491231002"));
    EXPECT_EQ(check.per15To18("1101054912310021"), "");
    EXPECT_EQ(check.per15To18("11010549123100"), "");
    EXPECT_EQ(check.per15To18("11010549123100a"), "");
    // The short-form check refuses a number that is valid in its long form.
    EXPECT_FALSE(check.CheckIDCard15("11010519491231002X"));
}

// The number must pass validation before its date is read: the lower-case x yields an empty string
// although 19491231 is a real date. For a long number, characters 7 to 14 hold the date, so
// 18800101 becomes 1880-01-01; a short one holds 491231 and gets its century from the conversion
// rule, giving 1949-12-31.
TEST(IdCardCheck, BirthdayOfValidNumbersOnly) {
    cCheckIdCard check;
    EXPECT_EQ(check.getBirthday("440524188001010014"), "1880-01-01");
    EXPECT_EQ(check.getBirthday("110105491231002"), "1949-12-31");
    EXPECT_EQ(check.getBirthday("110105200002290013"), "2000-02-29");
    EXPECT_EQ(check.getBirthday("11010519491231002x"), "");
    EXPECT_EQ(check.getBirthday("110105190002290017"), "");
}

}  // namespace
