#include "screens/login/cCheckIdCard.h"

#include <algorithm>

namespace {

const char* const kRegions[] = {"11", "12", "13", "14", "15", "21", "22", "23", "31", "32", "33", "34",
                                "35", "36", "37", "41", "42", "43", "44", "45", "46", "50", "51", "52",
                                "53", "54", "61", "62", "63", "64", "65", "71", "81", "82", "91"};
const int kWeights[17] = {7, 9, 10, 5, 8, 4, 2, 1, 6, 3, 7, 9, 10, 5, 8, 4, 2};
const char kCheckCharacters[] = "10X98765432";
const int kMonthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

bool allDigits(const std::string& text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The decimal value of a short text of digits; -1 for anything else (also a text too long to
// be a date part, so no value can overflow).
int decimal(const std::string& text) {
    if (!allDigits(text) || text.size() > 4) return -1;
    int value = 0;
    for (char c : text) value = value * 10 + (c - '0');
    return value;
}

bool isLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

}  // namespace

char cCheckIdCard::checkCharacter(const std::string& number) {
    if (number.size() < 17 || !allDigits(number.substr(0, 17))) return '\0';
    int sum = 0;
    for (int i = 0; i < 17; ++i) sum += (number[i] - '0') * kWeights[i];
    return kCheckCharacters[sum % 11];
}

bool cCheckIdCard::CheckIDCard(const std::string& number) const {
    if (number.size() == 18) return CheckIDCard18(number);
    if (number.size() == 15) return CheckIDCard18(per15To18(number));
    return false;
}

bool cCheckIdCard::CheckIDCard15(const std::string& number) const {
    return CheckIDCard18(per15To18(number));
}

bool cCheckIdCard::CheckIDCard18(const std::string& number) const {
    if (number.size() != 18) return false;
    const std::string region = number.substr(0, 2);
    if (std::none_of(std::begin(kRegions), std::end(kRegions),
                     [&region](const char* known) { return region == known; }))
        return false;
    if (!CheckDate(number.substr(6, 4), number.substr(10, 2), number.substr(12, 2))) return false;
    return VarifyCode(number);
}

bool cCheckIdCard::CheckDate(const std::string& year, const std::string& month,
                             const std::string& day) const {
    const int y = decimal(year);
    const int m = decimal(month);
    const int d = decimal(day);
    if (y < 0 || m < 1 || m > 12 || d < 1) return false;
    const int length = (m == 2 && isLeapYear(y)) ? 29 : kMonthDays[m - 1];
    return d <= length;
}

bool cCheckIdCard::VarifyCode(const std::string& number) const {
    if (number.size() != 18) return false;
    const char expected = checkCharacter(number);
    return expected != '\0' && number[17] == expected;
}

std::string cCheckIdCard::per15To18(const std::string& number) const {
    if (number.size() != 15 || !allDigits(number)) return std::string();
    std::string longForm = number.substr(0, 6) + "19" + number.substr(6);
    longForm += checkCharacter(longForm);
    return longForm;
}

std::string cCheckIdCard::getBirthday(const std::string& number) const {
    if (!CheckIDCard(number)) return std::string();
    const std::string longForm = number.size() == 15 ? per15To18(number) : number;
    return longForm.substr(6, 4) + "-" + longForm.substr(10, 2) + "-" + longForm.substr(12, 2);
}
