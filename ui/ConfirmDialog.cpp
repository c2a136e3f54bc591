/*
 * Shows a dialog with one to four buttons, each known by a numeric code that fixes both its label
 * and what a press does. The confirm() overloads all end in show(), which builds the scene, fills
 * it and pushes it. A code travels from the caller into the button list, then into the button's
 * tag, and onButton() reads it back from there. Codes that the dialog does not handle itself go to
 * the delegate, together with the dialog id and the caller's param.
 */
#include "ui/ConfirmDialog.h"

#include <cctype>

#include "framework/CCNative.h"
#include "framework/Director.h"
#include "framework/SoundUtils.h"
#include "framework/TextManager.h"
#include "game/GlobalData.h"
#include "net/Iapmgr.h"
#include "platform/engine/Label.h"
#include "platform/engine/LayoutLoader.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"
#include "ui/ScreenCreators.h"
#include "ui/ScreenLookup.h"
#include "ui/ScreenRoles.h"

namespace tq {

namespace {

// The codes whose button opens a shop screen in place of the dialog.
bool opensScreen(int code, ScreenType& type) {
    // The type is written only when the result is true. onButton() passes in an uninitialised
    // variable, so it may be read only after a true result.
    switch (code) {
        case 30:
            type = ScreenType::MenuShopDiamond;
            return true;
        case 100:
            type = ScreenType::MenuVIP;
            return true;
        case 110:
            type = ScreenType::MenuAddEnergy;
            return true;
        case 120:
            type = ScreenType::MenuBuyCoin;
            return true;
        case 130:
            type = ScreenType::MenuBuyGamblingMoney;
            return true;
        case 140:
            type = ScreenType::MenuBigMonthCard;
            return true;
        default:
            return false;
    }
}

// An address from a server answer is opened only when it is a web address.
bool isWebAddress(const std::string& url) {
    auto startsWith = [&url](const char* prefix) {
        const std::string p(prefix);
        if (url.size() <= p.size()) return false;
        for (size_t i = 0; i < p.size(); ++i) {
            // The cast matters because tolower is undefined for negative char values, which bytes
            // above 127 can be.
            if (std::tolower(static_cast<unsigned char>(url[i])) != p[i]) return false;
        }
        return true;
    };
    return startsWith("http://") || startsWith("https://");
}

}  // namespace

// One text shared by all dialogs, shown when the message is "update". It is read while show()
// runs, so it has to be set before confirm() is called.
std::string ConfirmDialog::szDescript;

// Labels do not identify buttons: 10 and 40 both use text 490, yet 40 closes the dialog and 10
// goes to the delegate. An unknown code gets an empty label.
std::string ConfirmDialog::titleOf(int code) {
    QuorvelLib::TextManager* texts = QuorvelLib::TextManager::sharedTextManager();
    switch (code) {
        case 0:
            return QuorvelLib::fixedText("关闭");
        case 10:
            return texts->getText(490);
        case 20:
            return texts->getText(1498);
        case 30:
            return texts->getText(1499);
        case 40:
            return texts->getText(490);
        case 50:
            return texts->getText(1500);
        case 60:
            return texts->getText(1501);
        case 70:
            return texts->getText(1502);
        case 80:
            return texts->getText(1503);
        case 90:
            return texts->getText(1461);
        case 100:
            return texts->getText(1460);
        case 110:
            return texts->getText(684);
        case 120:
            return texts->getText(679);
        case 130:
            return texts->getText(683);
        case 140:
            return QuorvelLib::fixedText("大月卡");
        default:
            return "";
    }
}

void ConfirmDialog::confirm(const std::string& title, const std::string& message, int code1,
                            ConfirmDialogDelegate* delegate, int dialogId, int param) {
    show(title, message, {code1}, delegate, dialogId, param);
}

void ConfirmDialog::confirm(const std::string& title, const std::string& message, int code1, int code2,
                            ConfirmDialogDelegate* delegate, int dialogId, int param) {
    show(title, message, {code1, code2}, delegate, dialogId, param);
}

void ConfirmDialog::confirm(const std::string& title, const std::string& message, int code1, int code2,
                            int code3, ConfirmDialogDelegate* delegate, int dialogId, int param) {
    show(title, message, {code1, code2, code3}, delegate, dialogId, param);
}

void ConfirmDialog::confirm(const std::string& title, const std::string& message, int code1, int code2,
                            int code3, int code4, ConfirmDialogDelegate* delegate, int dialogId, int param) {
    show(title, message, {code1, code2, code3, code4}, delegate, dialogId, param);
}

void ConfirmDialog::show(const std::string& title, const std::string& message, const std::vector<int>& codes,
                         ConfirmDialogDelegate* delegate, int dialogId, int param) {
    // While a dialog is the current scene, a further request is dropped without a word to its
    // delegate. This also holds for a delegate that calls confirm() from its callback before the
    // dialog has gone.
    if (dynamic_cast<ConfirmDialog*>(QuorvelLib::Director::getCurrentScene())) return;
    auto* dialog = new ConfirmDialog();
    // The order counts: onInit() loads the layout that initAllButton() and setMessage() search,
    // and all codes must be appended before initAllButton(), which divides the width by their
    // number.
    dialog->onInit();
    for (int code : codes) dialog->appendButton(code);
    dialog->setDelegate(delegate);
    // The tag carries the dialog id; onButton() hands it back through getTag(), so a delegate can
    // tell its dialogs apart.
    dialog->setTag(dialogId);
    dialog->setParam(param);
    dialog->initAllButton();
    dialog->setMessage(title, message);
    dialog->autorelease();
    QuorvelLib::Director::pushScene(dialog);
}

bool ConfirmDialog::onInit() {
    // A layout that does not load leaves rootNode null, and onInit() still returns true.
    rootNode = engine::LayoutLoader::createNode(kLayout);
    if (rootNode) {
        addChild(rootNode);
        m_rootNode = rootNode;
    }
    registerButtons();
    return true;
}

void ConfirmDialog::registerButtons() {
    // This list has to match the cases of titleOf(). A code missing here gets a button with an
    // empty label, even if titleOf() knows it.
    for (int code : {0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120, 130, 140}) {
        buttonLabels[code] = titleOf(code);
    }
}

void ConfirmDialog::onUpdate(float dt) {
    updata(dt, true);
}

void ConfirmDialog::initAllButton() {
    auto* group = seek<engine::Node>(rootNode, "btnGroup");
    // The check for an empty list also keeps the division below from dividing by zero.
    if (!group || buttonCodes.empty()) return;
    const engine::Size groupSize = group->getContentSize();
    // Each button is centred in an equal share of the group's width. With a width of 600 and three
    // buttons a cell is 200, and the centres lie at 100, 300 and 500.
    const float cell = groupSize.width / static_cast<float>(buttonCodes.size());
    for (size_t i = 0; i < buttonCodes.size(); ++i) {
        const int code = buttonCodes[i];
        auto found = buttonLabels.find(code);
        engine::ui::Button* button = engine::ui::Button::create(kButtonPicture, kButtonPicture);
        button->setTitleText(found != buttonLabels.end() ? found->second : std::string());
        button->setTitleFontName(kButtonFont);
        button->setTitleFontSize(kButtonFontSize);
        button->setTitleColor(engine::Color3B(255, 255, 255));
        button->getTitleLabel()->enableOutline(engine::Color4B(0, 0, 0, 255), 1);
        // The tag is the only link from the button back to its code when it is pressed.
        button->setTag(code);
        button->setName("btnCode" + std::to_string(code));
        button->addTouchEventListener(
            [this](engine::Ref* sender, engine::ui::TouchEventType type) { onButton(sender, type); });
        registersimplebutton("onOther", button, engine::Vec2(100, 0));
        group->addChild(button);
        button->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        button->setPosition(engine::Vec2((static_cast<float>(i) + 0.5f) * cell, groupSize.height / 2));
        // As the game does it: after each button, the focus back on the first and one step
        // right, so it ends on the second of two or more buttons.
        initex(this);
        right();
    }
}

void ConfirmDialog::setMessage(const std::string& title, const std::string& message) {
    if (auto* titleText = seek<engine::ui::Text>(rootNode, "title")) titleText->setString(title);
    if (auto* msg = seek<engine::ui::Text>(rootNode, "msg")) {
        // Two exact messages are keywords and not shown as they are: "ERROR-81" gives text 150 and
        // "update" gives szDescript. A longer text such as "update now" is shown unchanged.
        if (message == "ERROR-81") {
            msg->setString(QuorvelLib::TextManager::sharedTextManager()->getText(150));
        } else if (message == "update") {
            msg->setString(szDescript);
        } else {
            msg->setString(message);
        }
    }
}

void ConfirmDialog::onButton(engine::Ref* sender, engine::ui::TouchEventType type) {
    // Only the end of a touch counts, so one press acts once, on release.
    if (type != engine::ui::TouchEventType::Ended) return;
    QuorvelLib::SoundUtils::playSfx(QuorvelLib::kSoundMenuClick);
    auto* button = dynamic_cast<engine::ui::Button*>(sender);
    if (!button) return;
    const int code = button->getTag();
    ScreenType screen;
    // Closing with 0 or 40 does not tell the delegate. The branches run in order, so of the
    // registered codes only 10, 20, 50 and 90 reach it.
    if (code == 0 || code == 40) {
        QuorvelLib::Director::popScene();
    } else if (opensScreen(code, screen)) {
        QuorvelLib::Scene::s_crtParentBufferUser = nullptr;
        ScreenCreators::shared().replace(screen);
    } else if (code == 60) {
        ScreenCreators::Setup notFirst = [](QuorvelLib::Scene* scene) {
            if (auto* intro = dynamic_cast<IntroEntry*>(scene)) intro->setFirstLunch(false);
        };
        // The intro is made first, and the scene stack is emptied only if that worked, so the game
        // is never left without a scene to run.
        if (QuorvelLib::Scene* intro = ScreenCreators::shared().make(ScreenType::MenuIntro, notFirst)) {
            QuorvelLib::Director::popAllAndRunWithScene(intro);
        }
    } else if (code == 70) {
        Iapmgr::getme()->exitgame();
    } else if (code == 80) {
        // The address is read at the press, not when the dialog was built. The dialog stays open
        // afterwards, whether or not the address was opened.
        const std::string url = GlobalData::sharedGlobalData()->getUpdateUrl();
        if (isWebAddress(url)) {
            CCNative::openUrl(url.c_str());
        } else {
            engine::log("update address not opened: not an http or https address");
        }
    } else if (delegate) {
        // The dialog does not close itself here; closing it is left to the delegate. The call
        // comes long after show() has returned, so the delegate must still be alive at the press.
        delegate->SolveConfirmDialogResult(getTag(), code, param);
    }
}

}  // namespace tq
