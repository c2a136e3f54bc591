#include "screens/login/PhoneAccountFields.h"

#include "framework/StringUtils.h"
#include "platform/engine/ui/Text.h"
#include "ui/ScreenLookup.h"

namespace tq {

bool PhoneAccountFields::takeEntry(engine::Node* root, bool intoAccount, bool intoPassword,
                                   std::string& password) {
    const std::string entry = MenuZidingyi::getrealmoney();
    if (entry.empty()) return false;
    if (intoPassword) {
        password = entry;
        if (auto* text = seek<engine::ui::Text>(root, "mima")) text->setString(shownMasked(password));
    } else if (intoAccount) {
        if (auto* text = seek<engine::ui::Text>(root, "zhanghao")) text->setString(shown(entry));
    }
    return true;
}

std::string PhoneAccountFields::typedPhone(engine::Node* root) {
    auto* text = seek<engine::ui::Text>(root, "zhanghao");
    return QuorvelLib::Trim(text ? text->getString() : std::string());
}

}  // namespace tq
