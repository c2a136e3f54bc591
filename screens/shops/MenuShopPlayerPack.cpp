/*
 * Lists the configured card packs, keeps one of them selected and carries a confirmed purchase
 * through to the reward popup. The selection travels in button tags: a row button holds its pack's
 * key, onselect copies it to the buy button, and onBuyConfirm reads it from there into packageId.
 * After the yes/no box, onBuy sends the request and sets pending; onHttpRequestCompleted clears
 * pending and enters the cost and the cards in the local data. Rows are queued first and built
 * later through pendingRows, so rowButtons holds just the rows built so far.
 */
#include "screens/shops/MenuShopPlayerPack.h"

#include "buyPackage_types.h"
#include "framework/BareName.h"
#include "framework/Director.h"
#include "framework/StringUtils.h"
#include "framework/TextManager.h"
#include "game/GlobalData.h"
#include "game/ServerArithmetic.h"
#include "platform/engine/InstantActions.h"
#include "platform/engine/LayoutLoader.h"
#include "platform/engine/Log.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ImageView.h"
#include "platform/engine/ui/ScrollView.h"
#include "platform/engine/ui/Text.h"
#include "screens/shops/ShopRules.h"
#include "ui/MenuFragResult.h"
#include "ui/MessageBoxEx_Tq.h"
#include "ui/ScreenLookup.h"
#include "ui/TextFormat.h"

namespace tq {

namespace {

using engine::ui::TouchEventType;

const engine::Vec2 kPointer(100, 0);
const engine::Vec2 kBuyPointer(200, 0);
constexpr int kConfirmTitle = 396;
// The purchase question: the pack's name, its price and the name of diamonds.
constexpr int kConfirmText = 2109;
constexpr int kDiamondsName = 20;

GlobalData* data() {
    return GlobalData::sharedGlobalData();
}

std::string text(int id) {
    return QuorvelLib::TextManager::sharedTextManager()->getText(id);
}

using lookup::setLabel;

// Null when the configuration has no pack with this key. Callers look the pack up again each time
// and keep the key, not the pointer.
const clubsim::structs::structCardPackage* packOf(int key) {
    const auto& packs = data()->getGlobalVals().PlayerPackagesDef;
    auto found = packs.find(key);
    return found == packs.end() ? nullptr : &found->second;
}

// The pack's picture in the folder: its icon when that is a plain file name, else the default.
std::string pictureOf(const char* folder, const clubsim::structs::structCardPackage& pack) {
    if (!QuorvelLib::isBareName(pack.PackageIcon)) {
        engine::log("pack shop: the icon of %s is no file name, the default is shown", pack.Name.c_str());
        // The folder is a format with one %s: "res/images/ui/shop/%s" gives
        // "res/images/ui/shop/pack_default.png" here.
        return QuorvelLib::string_format(folder, MenuShopPlayerPack::kDefaultIcon);
    }
    return QuorvelLib::string_format(folder, pack.PackageIcon.c_str());
}

}  // namespace

std::string MenuShopPlayerPack::packDescription(
    const std::vector<clubsim::structs::structPlayerBrief>& players) {
    // For the names A and B the middle part is "A ,B ,", so the separator also follows the last
    // name. Without players the opening and closing words stand alone.
    std::string description = QuorvelLib::fixedText("有概率获得:");
    for (const auto& player : players) description += data()->GetPlayerBriefName(player) + QuorvelLib::fixedText(" ,");
    return description + QuorvelLib::fixedText("等球星!");
}

bool MenuShopPlayerPack::onInit() {
    loadCSB(kLayout);
    // Has to run before any row is built: the first row selects itself and writes its key into the
    // buy button's tag, which initbutton would set back to -1 if it came later.
    initbutton();
    showMoney();
    initPackList();
    // Called once here so that the first rows, and the selection that comes with them, do not wait
    // for the first onUpdate.
    pendingRows.update();
    return true;
}

void MenuShopPlayerPack::showMoney() {
    setLabel(getRootNode(), "moneyC", QuorvelLib::i2string(data()->getUserbase().HardMoney));
}

void MenuShopPlayerPack::initbutton() {
    buyButton = seek<engine::ui::Button>(getRootNode(), "Button_Buy");
    if (buyButton) {
        buyButton->addTouchEventListener(
            [this](engine::Ref* sender, TouchEventType type) { onBuyConfirm(sender, type); });
        // -1 stands for no pack chosen yet; unless the configuration has that key, packOf finds
        // nothing and onBuyConfirm stops.
        buyButton->setTag(-1);
    }
    registersimplebutton("", buyButton, kBuyPointer);
    initex(this);
}

void MenuShopPlayerPack::initPackList() {
    auto* list = seek<engine::ui::ScrollView>(getRootNode(), "goodsList");
    goodsListFocus.scrollView = list;
    pendingRows.bind(
        list, [this](const JiLvinfo& row) { realcreateinfo(row); }, rowHeight);
    const auto& packs = data()->getGlobalVals().PlayerPackagesDef;
    const size_t n = packs.size();
    size_t k = 0;
    for (const auto& pack : packs) {
        // Rows run downwards from the top. Three packs stand at 620 - 75 = 545, 470 and 395. Ten
        // packs need scrolling and stand at 75 * 10 = 750 down to 75, inside a container 75 * 11 =
        // 825 high, so the first row's head meets the container's top.
        const float y =
            n > rowsWithoutScroll ? rowHeight * float(n - k) : listHeight - rowHeight * float(k + 1);
        // The third value is the pack's key, not its place in the list; realcreateinfo gets it
        // back as info.index.
        pendingRows.add(JiLvinfo{0, y, pack.first, 0, 0});
        ++k;
    }
    // Eight rows take 8 * 75 = 600 of the list's 620, so up to that number the container keeps the
    // size it has.
    if (list && n > rowsWithoutScroll)
        list->setInnerContainerSize(engine::Size(listWidth, rowHeight * float(n + 1)));
}

void MenuShopPlayerPack::realcreateinfo(const JiLvinfo& info) {
    const clubsim::structs::structCardPackage* pack = packOf(info.index);
    if (!pack || !pendingRows.list()) return;
    engine::Node* row = engine::LayoutLoader::createNode(kRowLayout);
    if (!row) return;
    auto* button = seek<engine::ui::Button>(row, "btnBuy");
    if (button) {
        button->addTouchEventListener(
            [this](engine::Ref* sender, TouchEventType type) { onselect(sender, type); });
        // Lets the touch pass on to the scroll view, so a drag that begins on a row can still move
        // the list.
        button->setSwallowTouches(false);
        button->setTag(info.index);
        rowButtons.push_back(button);
        goodsListFocus.registersimplebutton("", button, kPointer);
        // The list's focus is started once, after its first button is registered; rows built later
        // only register themselves.
        if (rowButtons.size() == 1) goodsListFocus.initex(this, kPointer);
        if (!firstRowSelected) {
            // Acts as a finished click on the first row, so picture, price, description and the
            // buy button's tag are filled without the player choosing.
            onselect(button, TouchEventType::Ended);
            firstRowSelected = true;
        }
    }
    setLabel(row, "name", pack->Name);
    if (auto* image = seek<engine::ui::ImageView>(row, "image"))
        image->loadTexture(pictureOf(kRowPictures, *pack));
    row->setPosition(info.x, info.y);
    pendingRows.list()->addChild(row);
}

void MenuShopPlayerPack::onUpdate(float dt) {
    MenuCommon::onUpdate(dt);
    // Scrolls before the rows are updated, so rows brought into view by the move can be built in
    // the same frame.
    followFocusedRow();
    pendingRows.update();
}

void MenuShopPlayerPack::followFocusedRow() {
    engine::ui::ScrollView* list = pendingRows.list();
    if (!list || getState() != &goodsListFocus) return;
    const auto& buttons = goodsListFocus.getButtons();
    auto focused = goodsListFocus.getcurbtn();
    if (focused == buttons.end() || !focused->second.node || !focused->second.node->getParent()) return;
    // Only a move of the focus scrolls, so a list dragged by touch stays where it was left.
    if (focused->second.node == followedRow) return;
    followedRow = focused->second.node;
    engine::Node* inner = list->getInnerContainer();
    const float viewHeight = list->getContentSize().height;
    // The container moves between this value and 0. Ten rows, 825 high, in a view of 620 give
    // -205, which shows the top of the list. From there, focus on the row at 75 moves it to -75;
    // from 0, focus on the row at 750 moves it to -205.
    const float lowest = viewHeight - inner->getContentSize().height;
    const float rowY = focused->second.node->getParent()->getPositionY();
    float y = inner->getPositionY();
    // The row's foot and head (one row pitch) inside the view, as far as the list reaches.
    if (rowY + y < 0) y = -rowY;
    if (rowY + rowHeight + y > viewHeight) y = viewHeight - rowHeight - rowY;
    if (y > 0) y = 0;
    if (y < lowest) y = lowest;
    if (y != inner->getPositionY()) inner->setPositionY(y);
}

void MenuShopPlayerPack::left() {
    if (getState() == &goodsListFocus || rowButtons.empty()) return;
    // Handing the keys back forgot the rows' entries: they come back, the focus on the row left.
    for (engine::ui::Button* button : rowButtons) goodsListFocus.registersimplebutton("", button, kPointer);
    goodsListFocus.initex(this, kPointer);
    const auto& entries = goodsListFocus.getButtons();
    for (auto entry = entries.begin(); entry != entries.end(); ++entry) {
        // Searched by button, because lastRow counts in rowButtons and not in the focus entries.
        if (size_t(lastRow) < rowButtons.size() && entry->second.node == rowButtons[size_t(lastRow)]) {
            goodsListFocus.setcurbtn(entry);
            break;
        }
    }
}

void MenuShopPlayerPack::right() {
    if (getState() != &goodsListFocus) return;
    // The focused row has to be noted before shutdown, which drops the entries; without a focused
    // button the first row is taken.
    lastRow = 0;
    if (const buttonInfo* focused = goodsListFocus.getCurButton()) {
        for (size_t i = 0; i < rowButtons.size(); ++i)
            if (rowButtons[i] == focused->node) lastRow = int(i);
    }
    goodsListFocus.shutdown();
    // Forgotten so that coming back to the same row scrolls to it again, even if the list was
    // dragged meanwhile.
    followedRow = nullptr;
}

void MenuShopPlayerPack::onselect(engine::Ref* sender, TouchEventType type) {
    if (!shops::clicked(type)) return;
    auto* tapped = dynamic_cast<engine::ui::Button*>(sender);
    if (!tapped) return;
    for (engine::ui::Button* button : rowButtons) button->setHighlighted(false);
    tapped->setHighlighted(true);
    if (buyButton) buyButton->setTag(tapped->getTag());
    const clubsim::structs::structCardPackage* pack = packOf(tapped->getTag());
    if (!pack) return;
    if (auto* picture = seek<engine::ui::ImageView>(getRootNode(), "picture"))
        picture->loadTexture(pictureOf(kPackPictures, *pack));
    setLabel(getRootNode(), "price", QuorvelLib::i2string(pack->CostHard));
    setLabel(getRootNode(), "desc", packDescription(pack->PlayerList));
}

void MenuShopPlayerPack::onBuyConfirm(engine::Ref*, TouchEventType type) {
    if (!shops::clicked(type) || pending || !buyButton) return;
    // Fixed before the box opens and not changed while a purchase is pending, so onBuy and the
    // answer deal with the same pack whatever row is selected later.
    packageId = buyButton->getTag();
    const clubsim::structs::structCardPackage* pack = packOf(packageId);
    if (!pack) return;
    // The pack goes to the server as one byte: a key outside its range would buy another pack.
    if (packageId < -128 || packageId > 127) {
        engine::log("pack shop: the pack key %d does not fit the purchase, not sent", packageId);
        return;
    }
    // Tried in turn: when diamonds are short, the bag is not checked.
    if (!checkIsDiamondEnough(pack->CostHard, true) || !checkBagCapacity(pack->CardNumber, true)) return;
    const std::string message = fillTexts(
        text(kConfirmText), {pack->Name, QuorvelLib::i2string(pack->CostHard), text(kDiamondsName)});
    MessageBoxEx_Tq::showYesNo(text(kConfirmTitle), message, this,
                               engine::CallFunc::create([this] { onBuy(); }));
}

void MenuShopPlayerPack::onBuy() {
    // Tested again because the box's answer comes later than the test in onBuyConfirm.
    if (pending) return;
    clubsim::transport::buyPackage::Request request;
    request.__set_ClientInfo(data()->makeClientInfo());
    request.__set_UserId(data()->getAccountSystem().ActiveLoginInfo.UserId);
    // Relies on the range test in onBuyConfirm; a key of 300 would turn into 44 here.
    request.__set_PackageId(int8_t(packageId));
    sendBinaryRequestone(kBuyCode, &request, nullptr);
    showWebHint();
    pending = true;
}

void MenuShopPlayerPack::onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response) {
    MenuCommon::onHttpRequestCompleted(client, response);
    if (requestCode(response) != kBuyCode) return;
    // Cleared before success is tested, so a failed request does not leave the buy button blocked.
    pending = false;
    if (!response->isSucceed()) return;
    hideWebHint();
    clubsim::transport::buyPackage::Response answer;
    if (!takeAnswer(response, answer)) return;
    if (const clubsim::structs::structCardPackage* pack = packOf(packageId)) {
        auto& user = data()->getUserbase();
        // The cost comes from the configuration, since the answer is read only for the cards; a
        // pack no longer found there leaves the balance as it is.
        user.__set_HardMoney(balanceAfter(user.HardMoney, pack->CostHard));
        showMoney();
    }
    clubsim::structs::structRewards got;
    auto& team = data()->getUserTeam();
    for (const auto& entry : answer.Players) {
        // Cards already in the squad stay; one with the same key is replaced.
        team.Players[entry.first] = entry.second;
        got.Players[entry.first] = entry.second;
    }
    // Writing into the map directly does not raise the Thrift flag as __set_Players would, and an
    // optional field without it counts as absent.
    team.__isset.Players = true;
    got.__isset.Players = true;
    MenuFragResult::setRewards(got);
    auto* popup = new MenuFragResult();
    if (!popup->setInitParams() || !popup->initChecked()) {
        // The popup has not been given to autorelease yet, so it is deleted by hand. Balance and
        // squad are already updated; only the display is lost.
        delete static_cast<engine::Ref*>(popup);
        return;
    }
    popup->autorelease();
    QuorvelLib::Director::pushScene(popup);
}

}  // namespace tq
