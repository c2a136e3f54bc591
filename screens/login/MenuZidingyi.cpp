#include "screens/login/MenuZidingyi.h"

#include "framework/Director.h"
#include "framework/ScreenOpen.h"
#include "framework/SoundUtils.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"
#include "ui/MessageBoxEx_Tq.h"
#include "ui/ScreenLookup.h"

namespace tq {

std::string MenuZidingyi::realmoney;
int MenuZidingyi::m_maxmoney = 0;

namespace {

const engine::Vec2 kPointerOffset(100, 0);

// The value of a text of at most 16 digits is above the limit (any value past 32 bits is).
bool aboveLimit(const std::string& digits, int limit) {
    unsigned long long value = 0;
    for (char c : digits) value = value * 10 + static_cast<unsigned>(c - '0');
    return value > static_cast<unsigned long long>(limit);
}

}  // namespace

std::string MenuZidingyi::getrealmoney() {
    std::string entry;
    entry.swap(realmoney);
    return entry;
}

std::string MenuZidingyi::masked(const std::string& text) {
    return std::string(text.size(), kMask);
}

bool MenuZidingyi::pushFor(const std::string& title, bool password) {
    auto* keypad = QuorvelLib::makeScreen<MenuZidingyi>();
    if (!keypad) return false;
    m_maxmoney = 0;
    keypad->setPassword(password);
    keypad->settitle(title);
    QuorvelLib::Director::pushScene(keypad);
    return true;
}

bool MenuZidingyi::onInit() {
    // A keypad starts from an empty entry, as its display starts from the layout's text: an
    // entry that no caller took never becomes the start of the next number.
    realmoney.clear();
    loadCSB(kLayout);
    if (layoutFailed()) return false;
    engine::Node* root = getRootNode();
    for (int digit = 0; digit <= 9; ++digit) {
        const std::string name = "btnNum" + std::to_string(digit);
        auto* button = seek<engine::ui::Button>(root, name);
        if (!button) continue;
        button->addTouchEventListener(
            [this](engine::Ref* sender, engine::ui::TouchEventType type) { onNum(sender, type); });
        keyState.registersimplebutton(name.c_str(), button, kPointerOffset);
    }
    if (auto* ok = seek<engine::ui::Button>(root, "btnOk")) {
        enableoutline(ok);
        ok->addTouchEventListener(
            [this](engine::Ref* sender, engine::ui::TouchEventType type) { onOk(sender, type); });
        keyState.registersimplebutton("btnOk", ok, kPointerOffset);
    }
    if (auto* clear = seek<engine::ui::Button>(root, "btnqingchu")) {
        clear->addTouchEventListener(
            [this](engine::Ref* sender, engine::ui::TouchEventType type) { qingchu(sender, type); });
        keyState.registersimplebutton("btnqingchu", clear, kPointerOffset);
    }
    if (auto* erase = seek<engine::ui::Button>(root, "btnhuitui")) {
        erase->addTouchEventListener(
            [this](engine::Ref* sender, engine::ui::TouchEventType type) { huitui(sender, type); });
        keyState.registersimplebutton("btnhuitui", erase, kPointerOffset);
    }
    keyState.setfilename(kNeighbours);
    keyState.initex(this, kPointerOffset);
    keyState.setkeybyname("btnNum1");
    return true;
}

void MenuZidingyi::onUpdate(float dt) {
    MenuCommon::onUpdate(dt);
}

void MenuZidingyi::settitle(const std::string& title) {
    if (auto* text = seek<engine::ui::Text>(getRootNode(), "bmTitle")) text->setString(title);
}

bool MenuZidingyi::acceptsTouch(engine::ui::TouchEventType type) const {
    if (type != engine::ui::TouchEventType::Ended) return false;
    QuorvelLib::SoundUtils::playSfx(QuorvelLib::kSoundMenuClick);
    return true;
}

void MenuZidingyi::showEntry() {
    if (auto* display = seek<engine::ui::Text>(getRootNode(), "edtNickName"))
        display->setString(isPassword ? masked(realmoney) : realmoney);
}

void MenuZidingyi::onNum(engine::Ref* sender, engine::ui::TouchEventType type) {
    if (!acceptsTouch(type)) return;
    // The entry is the keypad's own text, never the display's, which may hold the layout's
    // placeholder or a mask.
    std::string entry = realmoney;
    if (entry.size() >= kMaxDigits) {
        MessageBoxEx_Tq::showOk("", kTooLong, nullptr, nullptr);
        return;
    }
    auto* button = dynamic_cast<engine::Node*>(sender);
    const int digit = button ? button->getTag() : -1;
    if (digit >= 0 && digit <= 9) entry += static_cast<char>('0' + digit);
    if (m_maxmoney > 0 && !entry.empty() && aboveLimit(entry, m_maxmoney)) entry = std::to_string(m_maxmoney);
    realmoney = entry;
    showEntry();
}

void MenuZidingyi::onOk(engine::Ref* sender, engine::ui::TouchEventType type) {
    if (!acceptsTouch(type)) return;
    QuorvelLib::Director::popScene();
}

void MenuZidingyi::qingchu(engine::Ref* sender, engine::ui::TouchEventType type) {
    if (!acceptsTouch(type)) return;
    realmoney.clear();
    showEntry();
}

void MenuZidingyi::huitui(engine::Ref* sender, engine::ui::TouchEventType type) {
    if (!acceptsTouch(type)) return;
    if (realmoney.empty()) return;
    realmoney.pop_back();
    showEntry();
}

void MenuZidingyi::onBack(engine::Ref* sender, engine::ui::TouchEventType type) {
    if (type != engine::ui::TouchEventType::Ended) return;
    realmoney.clear();
    MenuCommon::onBack(sender, type);
}

}  // namespace tq
