/*
 * Lets the player choose how many diamonds to exchange for betting money and asks for
 * confirmation. exchangeAmount is the single source for slider, label and price, and it is kept
 * between 0 and exchangeMax. The slider, the plus and minus buttons and the typed amount from the
 * keypad screen all change it, and each then calls setNumber to redraw the texts. onOk checks the
 * amount, the rate and the balance in that order before it opens the question.
 */
#include "screens/shops/MenuBuyGamblingMoney.h"

#include <algorithm>
#include <cstdlib>

#include "framework/Director.h"
#include "framework/ScreenOpen.h"
#include "framework/StringUtils.h"
#include "framework/TextManager.h"
#include "game/GlobalData.h"
#include "game/ServerArithmetic.h"
#include "platform/engine/Log.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/Text.h"
#include "screens/login/MenuZidingyi.h"
#include "screens/shops/ShopRules.h"
#include "ui/MessageBoxEx_Tq.h"
#include "ui/ScreenLookup.h"
#include "ui/TextFormat.h"

namespace tq {

namespace {

using engine::ui::TouchEventType;

const engine::Vec2 kPointer(100, 0);
// The plus and minus buttons are small: the usual offset would point past them.
const engine::Vec2 kSmallPointer(30, 0);

GlobalData* data() {
    return GlobalData::sharedGlobalData();
}

std::string text(int id) {
    return QuorvelLib::TextManager::sharedTextManager()->getText(id);
}

void setText(engine::Node* root, const char* name, const std::string& value) {
    if (auto* label = seek<engine::ui::Text>(root, name)) label->setString(value);
}

}  // namespace

// Splits a dialog title into two lines, or returns it unchanged when there is no good place for a
// break. "Buy more chips" has 14 bytes and its middle at 7; the spaces at 3 and 8 lie 4 and 1
// away, so the result is "Buy more" above "chips".
std::string MenuBuyGamblingMoney::brokenTitle(const std::string& title) {
    // Words: the inner space nearest the middle becomes the break, so no word is cut.
    const size_t middle = title.size() / 2;
    // The positions are unsigned, so the smaller is taken from the larger; a plain difference
    // would wrap round to a huge number.
    auto fromMiddle = [middle](size_t at) { return at > middle ? at - middle : middle - at; };
    size_t space = std::string::npos;
    // The search starts at 1 and stops before the last byte, so a space at either end never leaves
    // an empty line.
    for (size_t i = title.find(' ', 1); i != std::string::npos && i + 1 < title.size();
         i = title.find(' ', i + 1)) {
        // The strict comparison keeps the earlier of two spaces that are equally far from the
        // middle.
        if (space == std::string::npos || fromMiddle(i) < fromMiddle(space)) space = i;
    }
    if (space != std::string::npos) return title.substr(0, space) + "\n" + title.substr(space + 1);
    // One word of plain letters stays whole; a text in a script written without spaces breaks at
    // the first character boundary from two bytes past the middle (a rule for wide characters).
    auto plain = [](char c) { return static_cast<unsigned char>(c) < 0x80; };
    if (std::all_of(title.begin(), title.end(), plain)) return title;
    // Four characters of three bytes each make 12 bytes, so at starts at 8. That byte is the last
    // of the third character, and the loop moves on to 9, which gives three characters above and
    // one below.
    size_t at = title.size() / 2 + 2;
    while (at < title.size() && (static_cast<unsigned char>(title[at]) & 0xC0) == 0x80) ++at;
    // Two such characters make 6 bytes: at starts at 5, reaches the end, and the title stays on
    // one line.
    if (at >= title.size()) return title;
    return title.substr(0, at) + "\n" + title.substr(at);
}

bool MenuBuyGamblingMoney::onInit() {
    loadCSB(kLayout);
    if (layoutFailed()) return false;
    engine::Node* root = getRootNode();
    amountSlider = seek<engine::ui::Slider>(root, "Slider");
    if (amountSlider) {
        amountSlider->addEventListener(
            [this](engine::Ref* sender, engine::ui::SliderEventType type) { select(sender, int(type)); });
    }
    const struct {
        const char* name;
        void (MenuBuyGamblingMoney::*handler)(engine::Ref*, TouchEventType);
        engine::Vec2 pointer;
    } buttons[] = {
        {"onDec", &MenuBuyGamblingMoney::onDec, kSmallPointer},
        {"onInc", &MenuBuyGamblingMoney::onInc, kSmallPointer},
        {"btnzidingyi", &MenuBuyGamblingMoney::onzidingyi, kPointer},
        {"btnOk", &MenuBuyGamblingMoney::onOk, kPointer},
    };
    for (const auto& entry : buttons) {
        auto* button = seek<engine::ui::Button>(root, entry.name);
        if (!button) continue;
        // The handler is copied out of the table because the table is local to onInit, while the
        // listener is called long after it has gone.
        auto handler = entry.handler;
        button->addTouchEventListener(
            [this, handler](engine::Ref* sender, TouchEventType type) { (this->*handler)(sender, type); });
        keyState.registersimplebutton("", button, entry.pointer);
    }
    keyState.initex(this, kPointer);
    return true;
}

void MenuBuyGamblingMoney::onEnterExt() {
    // The lower bound of 1 keeps the division in showSlider valid for a player with no diamonds.
    // onOk still checks the real balance.
    exchangeMax = std::max(1, int(data()->getUserbase().HardMoney));
    setText(getRootNode(), "max", QuorvelLib::i2string(exchangeMax));
    // An amount typed on the keypad screen arrives here; an empty text keeps the current amount.
    // The limit is applied afterwards, so 500 typed with 320 diamonds becomes 320, and text that
    // isn't a number becomes 0.
    const std::string typed = MenuZidingyi::getrealmoney();
    if (!typed.empty()) exchangeAmount = std::atoi(typed.c_str());
    exchangeAmount = std::min(std::max(exchangeAmount, 0), exchangeMax);
    showSlider();
    setNumber();
}

void MenuBuyGamblingMoney::showSlider() {
    if (amountSlider && exchangeMax > 0)
        amountSlider->setPercent(int(int64_t(exchangeAmount) * 100 / exchangeMax));
}

void MenuBuyGamblingMoney::select(engine::Ref*, int) {
    if (!amountSlider) return;
    // The slider moves in whole percent, so with a large maximum it reaches only some amounts:
    // with 1000 diamonds, 25 percent gives 250 and the next step 260. The plus and minus buttons
    // reach those between.
    exchangeAmount = int(double(amountSlider->getPercent()) / 100.0 * double(exchangeMax));
    setNumber();
}

void MenuBuyGamblingMoney::setNumber() {
    setText(getRootNode(), "number", QuorvelLib::i2string(exchangeAmount));
    const double rate = data()->getGamblingMoneyRateHard();
    int price = 0;
    // The price is the amount divided by the rate, so 50 at a rate of 0.5 shows 100. A rate of
    // zero or less would make the division meaningless, so the price then shows 0.
    if (rate > 0) {
        price = saturate32FromDouble(double(exchangeAmount) / rate);
    } else {
        engine::log("betting money rate not set,,%f", rate);
    }
    setText(getRootNode(), "price", QuorvelLib::i2string(price));
}

void MenuBuyGamblingMoney::onInc(engine::Ref*, TouchEventType type) {
    if (!shops::clicked(type)) return;
    // At the limits the amount stays as it is: plus does nothing at exchangeMax, and minus does
    // nothing at 0.
    if (exchangeAmount < exchangeMax) ++exchangeAmount;
    showSlider();
    setNumber();
}

void MenuBuyGamblingMoney::onDec(engine::Ref*, TouchEventType type) {
    if (!shops::clicked(type)) return;
    if (exchangeAmount >= 1) --exchangeAmount;
    showSlider();
    setNumber();
}

void MenuBuyGamblingMoney::onzidingyi(engine::Ref*, TouchEventType type) {
    if (!shops::clicked(type)) return;
    auto* keypad = QuorvelLib::makeScreen<MenuZidingyi>();
    if (!keypad) return;
    // The limit is a static member of the keypad's class, set before the screen is pushed. The
    // typed amount comes back through getrealmoney in onEnterExt.
    MenuZidingyi::m_maxmoney = exchangeMax;
    keypad->settitle(kKeypadTitle);
    QuorvelLib::Director::pushScene(keypad);
}

void MenuBuyGamblingMoney::onOk(engine::Ref*, TouchEventType type) {
    if (!shops::clicked(type)) return;
    if (exchangeAmount < 1) {
        showAutoReleseMsgBox(text(1527), RiseUpMsgType_Text);
        return;
    }
    // Without a known rate no exchange can be priced: the popup says so and offers no Yes.
    if (!(data()->getGamblingMoneyRateHard() > 0)) {
        MessageBoxEx_Tq::showOk(brokenTitle(text(1525)), text(kNotAvailableText), this, nullptr);
        return;
    }
    if (!checkIsDiamondEnough(exchangeAmount, true)) return;
    const std::string amount = std::to_string(exchangeAmount);
    // The same amount fills both places in the question text.
    MessageBoxEx_Tq::showYesNo(brokenTitle(text(1525)), fillTexts(text(1526), {amount, amount}), this,
                               nullptr);
}

}  // namespace tq
