#pragma once
// What the phone-account screens (phone login, phone binding, password change) share: the
// fields they fill from the keypad, shown with two blanks in front, passwords masked, and the
// one check made before anything is sent.
#include <string>

#include "framework/TextManager.h"
#include "screens/login/MenuZidingyi.h"

namespace engine {
class Node;
}

namespace tq {

struct PhoneAccountFields {
    // The keypad titles.
    static constexpr QuorvelLib::FixedText kEnterAccount{"请输入账号"};
    static constexpr QuorvelLib::FixedText kEnterPassword{"请输入密码"};
    static constexpr QuorvelLib::FixedText kEnterNewPassword{"请输入新密码"};
    // Every value sent must have at least this many characters.
    static constexpr size_t kMinLength = 6;
    static constexpr QuorvelLib::FixedText kTooShort{"长度不足!长度需要超过6位!"};

    static std::string shown(const std::string& value) { return "  " + value; }
    static std::string shownMasked(const std::string& password) {
        return "  " + MenuZidingyi::masked(password);
    }
    static bool longEnough(const std::string& value) { return value.size() >= kMinLength; }

    // After the keypad closes: false when it gave no entry. Otherwise the entry goes into the
    // account text "zhanghao" or, kept in password, into the password shown masked in "mima"
    // (neither when the screen opened the keypad for no field), and true.
    static bool takeEntry(engine::Node* root, bool intoAccount, bool intoPassword, std::string& password);
    // The phone number typed into "zhanghao", without the blanks in front.
    static std::string typedPhone(engine::Node* root);
};

}  // namespace tq
