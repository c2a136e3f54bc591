#pragma once
// Validates a resident identity number (18 characters: region, birth date, sequence, check
// character under ISO 7064 MOD 11-2; or the older 15-digit form, read as born in 19xx), turns a
// 15-digit number into its 18-character form and reads the birth date. Characters are bytes;
// anything that is not a digit where a digit belongs makes the number invalid.
#include <string>

class cCheckIdCard {
public:
    cCheckIdCard() = default;
    virtual ~cCheckIdCard() = default;

    // 18 characters: CheckIDCard18; 15: CheckIDCard18 of its 18-character form; else false.
    bool CheckIDCard(const std::string& number) const;
    bool CheckIDCard15(const std::string& number) const;
    // Region, birth date and check character, in that order.
    bool CheckIDCard18(const std::string& number) const;
    // Year, month and day as decimal texts: a real calendar date (Gregorian leap years).
    bool CheckDate(const std::string& year, const std::string& month, const std::string& day) const;
    // Character 18 is the check character of characters 1 to 17 (an upper-case "X" for 10).
    bool VarifyCode(const std::string& number) const;
    // The 18-character form: the 6-digit region, "19", the other 9 digits and the check
    // character. Empty for anything but 15 digits.
    std::string per15To18(const std::string& number) const;
    // "YYYY-MM-DD" of a valid number; empty for an invalid one.
    std::string getBirthday(const std::string& number) const;

private:
    // The check character of the first 17 characters; '\0' when one of them is not a digit.
    static char checkCharacter(const std::string& number);
};
