/*
 * Turns server verdicts, missing currencies and button presses into dialogs, screen changes and
 * refreshed widgets for the menus derived from this base. Widgets are looked up by name under the
 * menu's root node at each call. The message box and the bars are built on first use, kept in
 * members and reused afterwards. Balances are read from the shared user record at the moment of
 * the call, so a bar shows a new amount only once its show method runs again. Dialogs that need an
 * answer name this menu as delegate and come back through SolveConfirmDialogResult.
 */
#include "ui/MenuCommon.h"

#include <cstdlib>

#include "framework/Director.h"
#include "framework/SoundUtils.h"
#include "framework/StringUtils.h"
#include "framework/TextManager.h"
#include "game/GlobalData.h"
#include "platform/engine/Director.h"
#include "platform/engine/HttpRequest.h"
#include "platform/engine/Label.h"
#include "platform/engine/LayoutLoader.h"
#include "platform/engine/Log.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Timeline.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"
#include "ui/NotificationScene.h"
#include "ui/ScreenCreators.h"
#include "ui/ScreenLookup.h"
#include "ui/ScreenRoles.h"
#include "ui/TextFormat.h"

namespace tq {

// A const at namespace scope is private to its source file by default; the extern declaration in
// the header is what lets other files link to this one.
const engine::Color4B morenColor(0, 0, 0, 255);

namespace {

std::string text(int id) {
    return QuorvelLib::TextManager::sharedTextManager()->getText(id);
}

clubsim::structs::Userbase& user() {
    return GlobalData::sharedGlobalData()->getUserbase();
}

// The shortage dialog: title 110, the message, close and the shop's button.
bool shortOf(bool enough, bool show, const std::string& message, int shopButton) {
    // No delegate is passed, so both codes must be ones the dialog acts on by itself. The result
    // is the same whether or not a dialog appears.
    if (!enough && show) ConfirmDialog::confirm(text(110), message, 0, shopButton, nullptr, 0, 0);
    return enough;
}

void setText(engine::Node* root, const char* name, const std::string& value) {
    if (auto* label = seek<engine::ui::Text>(root, name)) label->setString(value);
}

}  // namespace

MenuCommon::~MenuCommon() = default;

void MenuCommon::onUpdate(float dt) {
    QuorvelLib::Scene::onUpdate(dt);
}

// The whole tag has to be a number: "45" gives 45, while "45a" gives -1 because strtol stops at
// the "a" and leaves end short of the terminator.
int MenuCommon::requestCode(const engine::HttpResponse* response) {
    if (!response || !response->getHttpRequest()) return -1;
    const std::string& tag = response->getHttpRequest()->getTag();
    // Needs its own test: on an empty tag strtol leaves end on the terminator and returns 0, which
    // would pass for call code 0.
    if (tag.empty()) return -1;
    char* end = nullptr;
    long code = std::strtol(tag.c_str(), &end, 10);
    if (*end != '\0') return -1;
    return static_cast<int>(code);
}

void MenuCommon::askAchievementCheck() {
    if (NotificationScene* overlay = NotificationScene::shared()) overlay->checkAchievement();
}

// takeAnswer calls this with the signed 8-bit verdict, already known to be negative. The two
// dialogs that name this menu as delegate use dialog id 1, which SolveConfirmDialogResult below
// ignores; a menu that wants to react to them has to override it.
void MenuCommon::confirmWebResponceFail(const std::string& message, int result, void* response) {
    switch (result) {
        case -100:
            // With this verdict the message carries the update address, not a text to show. It is
            // stored before the dialog opens, so it is in place when a button is pressed.
            GlobalData::sharedGlobalData()->setUpdateUrl(message);
            ConfirmDialog::confirm(text(147), text(148), 70, 80, this, 1, 0);
            break;
        case -99:
            ConfirmDialog::confirm(text(145), text(146), 70, this, 1, 0);
            break;
        case -98:
        // takeAnswer also produces -81 for a body that does not decode, so such an answer leaves a
        // log line and no dialog.
        case -81:
            engine::log("result %d", result);
            break;
        default:
            ConfirmDialog::confirm("", message, 0, nullptr, 0, 0);
            break;
    }
}

// Acts on button 50 of dialog id 0 alone. The guild flag and the static buffer user are reset
// before the replace, so the next screen starts with both cleared.
void MenuCommon::SolveConfirmDialogResult(int dialogId, int buttonCode, int param) {
    if (dialogId != 0 || buttonCode != 50) return;
    GlobalData::sharedGlobalData()->setIsInGuild(false);
    QuorvelLib::Scene::s_crtParentBufferUser = nullptr;
    ScreenCreators::shared().replace(ScreenType::MenuUnion);
}

void MenuCommon::enterChampionship(int state, int startTime, int endTime, int serverTime) {
    if (state == 14) {
        ConfirmDialog::confirm(text(99), text(98), 0, nullptr, 0, 0);
        return;
    }
    // States 0 to 12 open a screen: 0 the championship menu, 1 to 12 the flow menu. State 14 was
    // answered above with a dialog; 13 and everything else outside the range do nothing.
    if (state < 0 || state > 12) return;
    const ScreenType type =
        state == 0 ? ScreenType::MenuGuildChampionship : ScreenType::MenuGuildChampionshipFlow;
    // The callback reads this local copy and not the member, so it does not depend on this menu
    // outliving the replace. It captures by reference, which requires that it runs before replace
    // returns.
    const clubsim::structs::Championship copy = championship;
    ScreenCreators::shared().replace(type, [&](QuorvelLib::Scene* scene) {
        auto* entry = dynamic_cast<ChampionshipEntry*>(scene);
        if (!entry) return;
        entry->setChampionship(copy);
        entry->setChampionshipState(state);
        entry->setStartTime(startTime);
        entry->setEndTime(endTime);
        entry->setServerTime(serverTime);
    });
}

// Holding exactly the amount is enough: 100 against 100 passes, 99 against 100 fails. With show
// false this is a plain comparison, as in the checks below.
bool MenuCommon::checkIsCoinEnough(int amount, bool show) {
    return shortOf(user().SoftMoney >= amount, show, text(161), 120);
}
bool MenuCommon::checkIsDiamondEnough(int amount, bool show) {
    return shortOf(user().HardMoney >= amount, show, text(163), 30);
}
bool MenuCommon::checkIsJiFenEnough(int amount, bool show) {
    return shortOf(user().Jifen >= amount, show, QuorvelLib::fixedText("积分不足!"), 30);
}
bool MenuCommon::checkIsLiQuanEnough(int amount, bool show) {
    return shortOf(user().LiQuan >= amount, show, QuorvelLib::fixedText("礼券不足!"), 140);
}
bool MenuCommon::checkIsGamblingMoneyEnough(int amount, bool show) {
    return shortOf(user().GamblingMoney >= amount, show, text(1530), 130);
}
bool MenuCommon::checkIsEnergyEnough(int amount, bool show) {
    return shortOf(user().Energy >= amount, show, text(164), 110);
}
// Unlike the other currencies, a shortage here brings up the self-dismissing message, with no shop
// button to press.
bool MenuCommon::checkIsSkillDrugEnough(int amount, bool show) {
    const bool enough = user().SkillDrug >= amount;
    if (!enough && show) showAutoReleseMsgBox(text(162), RiseUpMsgType_Text);
    return enough;
}

// The bag is full once the used slots reach BagSize: with a size of 50, 49 used gives true and 50
// gives false.
bool MenuCommon::checkBagCapacity(int count, bool show) {
    const bool free = GlobalData::sharedGlobalData()->getBagUsedSize() < user().BagSize;
    if (!free && show) showAutoReleseMsgBox(text(165), RiseUpMsgType_Text);
    return free;
}

void MenuCommon::showAutoReleseMsgBox(const std::string& message, RiseUpMsgTypes type) {
    if (!autoReleaseMsgBox) {
        autoReleaseMsgBox = engine::LayoutLoader::createNode(kAutoReleaseMsgBoxLayout);
        // The member stays null when the layout does not load, so this message is dropped and the
        // next call tries again.
        if (!autoReleaseMsgBox) return;
        autoReleaseMsgBox->setName("autoReleaseMsgBox");
        addChild(autoReleaseMsgBox, kAutoReleaseMsgBoxZOrder);
    }
    // A new timeline is run on every call, so a repeated message replays the animation on the
    // existing box. Without a timeline the text is still set.
    if (engine::Timeline* timeline = engine::LayoutLoader::createTimeline(kAutoReleaseMsgBoxLayout)) {
        autoReleaseMsgBox->runAction(timeline);
        timeline->play("text", false);
    }
    auto* longText = seek<engine::ui::Text>(autoReleaseMsgBox, "langMsg");
    auto* iconGroup = seek<engine::Node>(autoReleaseMsgBox, "nodeMsgWithIcon");
    // The box is reused across kinds, so each branch must both show its own node and hide the
    // other one left visible by an earlier message.
    if (type == RiseUpMsgType_Text) {
        if (longText) {
            longText->setString(message);
            longText->setVisible(true);
        }
        if (iconGroup) iconGroup->setVisible(false);
        return;
    }
    setText(autoReleaseMsgBox, "shortMsg", message);
    if (iconGroup) iconGroup->setVisible(true);
    if (longText) longText->setVisible(false);
    if (type == RiseUpMsgType_Energy || type == RiseUpMsgType_Diamond) {
        if (auto* icon = seek<engine::Sprite>(autoReleaseMsgBox, "Sprite_1")) {
            loadsprite(icon, type == RiseUpMsgType_Energy ? "Autoenergy" : "Autodiamond");
        }
    }
}

void MenuCommon::showRiseUpMsg(const std::string& message, RiseUpMsgTypes type, bool flag) {
    showAutoReleseMsgBox(message, type);
}

// Returns the bar only on the call that built it and null on a plain refresh, so a caller can
// attach listeners exactly once. The bar argument is a reference to the caller's member, which is
// how the built node is remembered.
engine::Node* MenuCommon::showMoneyBar(engine::Node*& bar, const char* placeholder, const char* animation,
                                       bool withAdd, int amount) {
    auto* holder = seek<engine::Node>(getRootNode(), placeholder, Seek::Optional);
    if (!holder) return nullptr;
    bool built = false;
    if (!bar) {
        bar = engine::LayoutLoader::createNode(kMoneyBarLayout);
        if (!bar) return nullptr;
        holder->addChild(bar);
        if (engine::Timeline* timeline = engine::LayoutLoader::createTimeline(kMoneyBarLayout)) {
            bar->runAction(timeline);
            timeline->play(animation, false);
        }
        built = true;
    }
    // The number goes to a different label depending on withAdd, and it is written on first build
    // and refresh alike.
    setText(bar, withAdd ? "moneyC" : "moneyL", QuorvelLib::i2string(amount));
    return built ? bar : nullptr;
}

void MenuCommon::showSoftMoneyNew(bool withAdd, bool noFrame) {
    // noFrame wins over withAdd. The chosen animation matters only on the call that builds the
    // bar, since showMoneyBar plays it nowhere else.
    const char* animation = noFrame ? "coinNoFrame" : (withAdd ? "coinAdd" : "coinNoFrame");
    showMoneyBar(softMoneyBar, "nodeSoftMoney", animation, withAdd, user().SoftMoney);
}

void MenuCommon::showHardMoneyNew(bool withAdd, bool noFrame) {
    const char* animation = noFrame ? "diamondNoFrame" : (withAdd ? "diamondAdd" : "diamondNoFrame");
    engine::Node* built = showMoneyBar(hardMoneyBar, "nodeHardMoney", animation, withAdd, user().HardMoney);
    // built is null on later calls, which keeps the listener from being attached again at each
    // refresh.
    if (built && withAdd && !noFrame) {
        if (auto* add = seek<engine::ui::Button>(built, "onAddDiamond", Seek::Optional)) {
            add->addTouchEventListener([this](engine::Ref* sender, engine::ui::TouchEventType type) {
                onAddDiamondNew(sender, type);
            });
        }
    }
}

void MenuCommon::showBagCapacityNew() {
    auto* holder = seek<engine::Node>(getRootNode(), "nodeCapacity", Seek::Optional);
    if (!holder) return;
    // The bar and its expand listener are set up together once; the "used / size" text below is
    // rewritten on every call.
    if (!bagCapacityBar) {
        bagCapacityBar = engine::LayoutLoader::createNode(kStorageBarLayout);
        if (!bagCapacityBar) return;
        holder->addChild(bagCapacityBar);
        if (auto* expand = seek<engine::ui::Button>(bagCapacityBar, "btncangku", Seek::Optional)) {
            expand->addTouchEventListener([this](engine::Ref* sender, engine::ui::TouchEventType type) {
                onDilatationNew(sender, type);
            });
        }
    }
    setText(bagCapacityBar, "capacity",
            QuorvelLib::string_format("%d / %d", GlobalData::sharedGlobalData()->getBagUsedSize(),
                                      static_cast<int>(user().BagSize)));
}

void MenuCommon::onDilatationNew(engine::Ref* sender, engine::ui::TouchEventType type) {
    // A touch reports several phases; acting on the release alone makes one tap push one screen.
    if (type != engine::ui::TouchEventType::Ended) return;
    QuorvelLib::SoundUtils::playSfx(QuorvelLib::kSoundMenuClick);
    ScreenCreators::shared().push(ScreenType::MenuStorageExpansion);
}

void MenuCommon::onAddDiamondNew(engine::Ref* sender, engine::ui::TouchEventType type) {
    if (type != engine::ui::TouchEventType::Ended) return;
    QuorvelLib::SoundUtils::playSfx(QuorvelLib::kSoundMenuClick);
    onAddDiamond();
}

void MenuCommon::onAddDiamond() {
    ScreenCreators::shared().push(ScreenType::MenuShopDiamond);
}

// A count below 1 hides the dot; any other count goes as text to the overload below, which makes
// it visible again.
void MenuCommon::setCountRedPointNew(const std::string& name, int count) {
    auto* dot = seek<engine::Node>(getRootNode(), name);
    if (!dot) return;
    if (count < 1) {
        dot->setVisible(false);
        return;
    }
    setCountRedPointNew(name, QuorvelLib::i2string(count));
}

// Shows the dot whatever the text is; hiding is left to the count overload.
void MenuCommon::setCountRedPointNew(const std::string& name, const std::string& value) {
    auto* dot = seek<engine::Node>(getRootNode(), name);
    if (!dot) return;
    dot->setVisible(true);
    const auto& children = dot->getChildren();
    // The number has to be the dot's first child in the layout. If that child is no Text, the dot
    // appears with its content unchanged.
    engine::Node* first = children.empty() ? nullptr : children.front();
    if (auto* label = dynamic_cast<engine::ui::Text*>(first)) label->setString(value);
}

// Tags fill the slots from 1 without gaps, in the fixed order f, m, d, k. With MC and GK set to 1,
// posTag1 gets "m" and posTag2 gets "k". Slots beyond the last tag are not touched.
void MenuCommon::setplayerpostag(clubsim::structs::Player& player) {
    int slot = 1;
    if (player.LFR == 1 || player.ST == 1 || player.RFR == 1) AddPosTag(slot++, "f");
    if (player.ML == 1 || player.MC == 1 || player.MR == 1) AddPosTag(slot++, "m");
    if (player.DL == 1 || player.DC == 1 || player.DR == 1) AddPosTag(slot++, "d");
    if (player.GK == 1) AddPosTag(slot++, "k");
}

void MenuCommon::AddPosTag(int slot, const char* tag) {
    auto* sprite = seek<engine::Sprite>(getRootNode(), QuorvelLib::string_format("posTag%d", slot));
    if (!sprite) return;
    sprite->setVisible(true);
    loadsprite(sprite, tag);
}

void MenuCommon::EnterPlayerUpdateMenu(MenuCommon* menu, int playerId) {
    if (GlobalData::sharedGlobalData()->getUserbase().Level > 2) {
        QuorvelLib::Scene* scene = ScreenCreators::shared().make(ScreenType::MenuPlayerUpdate_newTV);
        if (!scene) return;
        // The id is handed over before the push, so the screen already knows its player when it
        // comes up.
        if (auto* entry = dynamic_cast<PlayerUpgradeEntry*>(scene)) entry->setPlayerId(playerId);
        QuorvelLib::Director::pushScene(scene);
        return;
    }
    if (menu) menu->showAutoReleseMsgBox(textWith(1469, 3), RiseUpMsgType_Text);
}

void MenuCommon::enableoutline(engine::ui::Button* button) {
    if (button) button->getTitleLabel()->enableOutline(morenColor, 1);
}

// The node runs the timeline; the returned pointer lets the caller work with it further and is
// null when the node or the timeline is missing.
engine::Timeline* MenuCommon::nodeplayanim(const char* file, engine::Node* node, const std::string& name,
                                           bool loop) {
    if (!node) return nullptr;
    engine::Timeline* timeline = engine::LayoutLoader::createTimeline(file);
    if (!timeline) return nullptr;
    node->runAction(timeline);
    timeline->play(name, loop);
    return timeline;
}

void MenuCommon::loadsprite(engine::Sprite* sprite, const std::string& name) {
    if (sprite) GlobalData::sharedGlobalData()->loadspritebyname(sprite, name);
}

void MenuCommon::keyFunctionClicked() {
    // A menu that is not the running scene ignores the key, so a screen beneath another one does
    // not react to it.
    if (engine::Director::shared().getRunningScene() != this) return;
    auto* help = seek<engine::ui::Widget>(getRootNode(), "onHelp", Seek::Optional);
    if (help) KeyMgr::simulatePress(help);
}

}  // namespace tq
