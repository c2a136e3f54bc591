/*
 * Shows the avatar catalogue on tabs by type and lets the user pick or buy one. The catalogue
 * answer is turned into planned positions per tab; the open tab's plan is updated each frame, and
 * its callback builds the items. A pick goes either straight to the server or first through a
 * purchase dialog, and acceptance updates the profile and the diamonds. The chosen id and its
 * price are kept between those steps, so a new pick is refused while an answer is pending.
 */
#include "screens/hub/MenuChooseAvatar.h"

#include "AvatarSystem_types.h"
#include "framework/Director.h"
#include "framework/SoundUtils.h"
#include "framework/TextManager.h"
#include "game/GlobalData.h"
#include "game/ServerArithmetic.h"
#include "getAvatarSystem_types.h"
#include "platform/engine/HttpResponse.h"
#include "platform/engine/LayoutLoader.h"
#include "platform/engine/Log.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ScrollView.h"
#include "platform/engine/ui/Text.h"
#include "setAvatar_types.h"
#include "ui/ConfirmDialog.h"
#include "ui/ScreenLookup.h"
#include "ui/TextFormat.h"

namespace tq {

namespace {

GlobalData* data() {
    return GlobalData::sharedGlobalData();
}

const engine::Vec2 kPointer(100, 0);

// The position in this list is the avatar type, so the handlers in initbutton and the numbers they
// give to onTab must keep the same order.
const char* const kTabButtons[MenuChooseAvatar::kTypes] = {"btnFree", "btnElite", "btnStar", "btnLengend"};

// Types arrive with the catalogue and serve as array indexes, so an unknown one has to be caught
// before it is used.
bool knownType(int type) {
    return type >= 0 && type < MenuChooseAvatar::kTypes;
}

}  // namespace

MenuChooseAvatar::MenuChooseAvatar() = default;

bool MenuChooseAvatar::onInit() {
    loadCSB(kLayout);
    for (int type = 0; type < kTypes; ++type) {
        engine::ui::ScrollView* view =
            seek<engine::ui::ScrollView>(getRootNode(), "l" + std::to_string(type));
        lists[static_cast<size_t>(type)] = view;
        AvatarGrid& tabGrid = grids[static_cast<size_t>(type)];
        tabGrid.scrollView = view;
        // The callback keeps a reference to this tab's grid. That is an element of a member array
        // and not a local of the loop, so it remains valid when items are built later.
        rows[static_cast<size_t>(type)].bind(
            view, [this, &tabGrid](const JiLvinfo& row) { realcreatavatar(row, tabGrid); }, kRowHeight);
    }
    // The answer comes later; until then the tabs work but have no planned items.
    getAvatarSystem();
    initbutton();
    return true;
}

void MenuChooseAvatar::getAvatarSystem() {
    clubsim::transport::getAvatarSystem::Request request;
    request.__set_ClientInfo(data()->makeClientInfo());
    request.__set_UserId(data()->getAccountSystem().ActiveLoginInfo.UserId);
    request.__set_FreeOnly(false);
    sendBinaryRequestone(kCatalogueCode, &request, nullptr);
    showWebHint();
}

void MenuChooseAvatar::initbutton() {
    using Handler = void (MenuChooseAvatar::*)(engine::Ref*);
    const Handler handlers[kTypes] = {&MenuChooseAvatar::onFree, &MenuChooseAvatar::onElite,
                                      &MenuChooseAvatar::onStar, &MenuChooseAvatar::onLengend};
    engine::ui::Button* tabs[kTypes] = {};
    for (int type = 0; type < kTypes; ++type) {
        auto* button = seek<engine::ui::Button>(getRootNode(), kTabButtons[type]);
        tabs[type] = button;
        // A missing button stays null in the array and the remaining tabs are still connected.
        if (!button) continue;
        const Handler handler = handlers[type];
        button->addTouchEventListener([this, handler](engine::Ref* sender, engine::ui::TouchEventType event) {
            if (event != engine::ui::TouchEventType::Ended) return;
            QuorvelLib::SoundUtils::playSfx(QuorvelLib::kSoundMenuClick);
            (this->*handler)(sender);
        });
    }
    for (int type = 0; type < kTypes; ++type) registersimplebutton(kTabButtons[type], tabs[type], kPointer);
    initex(this);
    setkeybyname("btnFree");
    // The free tab shows at once, as if its button had been pressed.
    QuorvelLib::SoundUtils::playSfx(QuorvelLib::kSoundMenuClick);
    // A null button is harmless here: onTab then leaves the marker alone and still opens the list.
    onFree(tabs[0]);
}

void MenuChooseAvatar::onLengend(engine::Ref* sender) {
    onTab(sender, 3);
}

void MenuChooseAvatar::onStar(engine::Ref* sender) {
    onTab(sender, 2);
}

void MenuChooseAvatar::onElite(engine::Ref* sender) {
    onTab(sender, 1);
}

void MenuChooseAvatar::onFree(engine::Ref* sender) {
    onTab(sender, 0);
}

void MenuChooseAvatar::onTab(engine::Ref* sender, int type) {
    auto* button = dynamic_cast<engine::Node*>(sender);
    auto* marker = seek<engine::Node>(getRootNode(), "curChoice");
    // The marker sits 10 units above the button's own position, so a button at 300 puts it at 310.
    if (button && marker) marker->setPositionY(button->getPositionY() + 10.0f);
    initAvatars(type);
}

void MenuChooseAvatar::initAvatars(int type) {
    if (!knownType(type)) return;
    // The remote may still be inside the old tab's grid. It has to leave before that list is
    // hidden, or inGrid would go on pointing at a grid the user can no longer see.
    leaveGrid();
    for (engine::ui::ScrollView* view : lists) {
        if (view) view->setVisible(false);
    }
    currentTab = type;
    if (engine::ui::ScrollView* view = lists[static_cast<size_t>(type)]) view->setVisible(true);
    grids[static_cast<size_t>(type)].scrollView = lists[static_cast<size_t>(type)];
}

// Plans a place for each avatar of a known type without building it. The avatars are counted first
// because, in a long list, the height of the container and of the first row depend on the total.
void MenuChooseAvatar::getallavatar() {
    const auto& catalogue = data()->getAvatarSystem().Avatars;
    int counts[kTypes] = {};
    for (const auto& entry : catalogue) {
        const int type = entry.second.AType;
        if (knownType(type)) ++counts[type];
    }
    for (int type = 0; type < kTypes; ++type) {
        engine::ui::ScrollView* view = lists[static_cast<size_t>(type)];
        // Only a list that reaches the threshold has its scroll area resized. Supposing 5 columns
        // and 17 avatars in such a list, 17 / 5 + 1 gives an area 4 rows high.
        if (view && counts[type] >= kScrollThreshold) {
            view->setInnerContainerSize(engine::Size(kViewWidth, kRowHeight * (counts[type] / kColumns + 1)));
        }
        // The old plan is dropped before new entries are added, so a second catalogue answer does
        // not plan the same avatars twice.
        rows[static_cast<size_t>(type)].clear();
    }
    // Owned avatars first, then the others; each group in ascending id order (the map's order).
    int next[kTypes] = {};
    for (const bool owned : {true, false}) {
        for (const auto& entry : catalogue) {
            const tq::Avatar& avatar = entry.second;
            const int type = avatar.AType;
            if (!knownType(type) || avatar.Owned != owned) continue;
            // The counter runs on across both passes, so the first avatar not owned takes the
            // place right after the last owned one, even in the middle of a row. With 5 columns,
            // number 7 lands in row 1, column 2.
            const int n = next[type]++;
            const int row = n / kColumns;
            const int column = n % kColumns;
            JiLvinfo planned;
            planned.x = kLeftMargin + kColumnWidth * column;
            // Heights count upwards from the bottom, so later rows get smaller values. A short
            // list starts one row below the top of the view; a long one of 17 avatars in 5 columns
            // puts row 0 at 3 row heights and row 3 at 0.
            planned.y = counts[type] < kScrollThreshold
                            ? kViewHeight - kRowHeight * (row + 1)
                            : kRowHeight * (counts[type] / kColumns) - kRowHeight * row;
            // This is the avatar's id, not its place in the list; realcreatavatar uses it to find
            // the entry again.
            planned.index = avatar.Id;
            rows[static_cast<size_t>(type)].add(planned);
        }
    }
}

void MenuChooseAvatar::onUpdate(float dt) {
    MenuCommon::onUpdate(dt);
    // Only the open tab is updated, so a hidden tab's plan waits until the user opens it. The
    // index is in range because initAvatars turns away unknown types before it sets currentTab.
    rows[static_cast<size_t>(currentTab)].update();
}

// Builds one planned item and stores in its nodes what onSelect needs later: the id, the price and
// whether the avatar is owned. The entry is looked up again by id, as the plan holds no avatar
// data.
void MenuChooseAvatar::realcreatavatar(const JiLvinfo& row, AvatarGrid& tabGrid) {
    const auto& catalogue = data()->getAvatarSystem().Avatars;
    const auto found = catalogue.find(row.index);
    if (found == catalogue.end()) {
        engine::log("avatar %d is not in the catalogue, not shown", row.index);
        return;
    }
    const tq::Avatar& avatar = found->second;
    engine::Node* item = engine::LayoutLoader::createNode(kItemLayout);
    if (!item) return;
    if (auto* picture = seek<engine::Node>(item, "avatar")) data()->setWebimageAvatar(avatar.Name, picture);
    const bool forSale = avatar.Prize > 0 && !avatar.Owned;
    if (auto* price = seek<engine::Node>(item, "prizeNode")) {
        price->setVisible(forSale);
        // The tag carries the price to onSelect, and it is set even when the price label is
        // hidden.
        price->setTag(avatar.Prize);
        if (forSale) {
            if (auto* label = seek<engine::ui::Text>(price, "prize"))
                label->setString(textWith(141, avatar.Prize));
        }
    }
    // This node is more than decoration: onSelect takes its visibility as the sign that the avatar
    // is owned and needs no payment.
    if (auto* owned = seek<engine::Node>(item, "click")) owned->setVisible(avatar.Owned);
    if (auto* secret = seek<engine::Node>(item, "secret")) secret->setVisible(!avatar.Owned);
    if (auto* name = seek<engine::ui::Text>(item, "name")) {
        name->setString(avatar.AType == tq::AvatarType::FREE
                            ? QuorvelLib::TextManager::sharedTextManager()->getText(142)
                            : avatar.PlayerName);
    }
    if (auto* select = seek<engine::ui::Button>(item, "onSelect")) {
        // Without this the button would keep the touch to itself, and a drag that starts on an
        // item could not scroll the list.
        select->setSwallowTouches(false);
        select->addTouchEventListener([this](engine::Ref* sender, engine::ui::TouchEventType event) {
            if (event != engine::ui::TouchEventType::Ended) return;
            QuorvelLib::SoundUtils::playSfx(QuorvelLib::kSoundMenuClick);
            onSelect(sender);
        });
        // The button goes into the tab's own grid and not among the screen's tab buttons, so the
        // remote gets to it only after right() has entered the grid.
        tabGrid.registersimplebutton("", select, kPointer);
    }
    // onSelect reads this tag from the button's parent, so the select button has to remain a
    // direct child of the item.
    item->setTag(avatar.Id);
    item->setPosition(engine::Vec2(row.x, row.y));
    if (tabGrid.scrollView) tabGrid.scrollView->addChild(item);
}

void MenuChooseAvatar::onSelect(engine::Ref* sender) {
    auto* button = dynamic_cast<engine::Node*>(sender);
    engine::Node* item = button ? button->getParent() : nullptr;
    // A pick during a pending request would change selectedAvatarId, and the answer would then be
    // applied to the wrong avatar.
    if (!item || choicePending) return;
    selectedAvatarId = item->getTag();
    auto* owned = seek<engine::Node>(item, "click", Seek::Optional);
    if (owned && owned->isVisible()) {
        // The answer deducts whatever this entry holds. Setting it to 0 keeps the price of an
        // earlier purchase, or of a dialog that was cancelled, from being charged for an avatar
        // already owned.
        getIntTable()[kPriceMark] = 0;
        selectAvatar();
        return;
    }
    auto* priceNode = seek<engine::Node>(item, "prizeNode");
    const int price = priceNode ? priceNode->getTag() : 0;
    if (!checkIsDiamondEnough(price, true)) return;
    // The price is noted before the dialog opens because the later steps, the dialog's result and
    // the server's answer, do not carry it.
    getIntTable()[kPriceMark] = price;
    QuorvelLib::TextManager* texts = QuorvelLib::TextManager::sharedTextManager();
    ConfirmDialog::confirm(texts->getText(140), textWith(139, price), 0, kAcceptButton, this, kPurchaseDialog,
                           0);
}

void MenuChooseAvatar::SolveConfirmDialogResult(int dialogId, int buttonCode, int param) {
    // Only the accept button of the purchase dialog is handled here; other dialogs and other
    // buttons go to the base class.
    if (dialogId != kPurchaseDialog || buttonCode != kAcceptButton) {
        MenuCommon::SolveConfirmDialogResult(dialogId, buttonCode, param);
        return;
    }
    // The dialog is a scene on top of this one and has to be popped first. Otherwise the pop that
    // follows the server's acceptance would close the dialog and leave this screen open.
    QuorvelLib::Director::popScene();
    selectAvatar();
}

void MenuChooseAvatar::selectAvatar() {
    // Both ways of choosing, the direct pick and the accepted purchase, end here, so this test
    // holds for both.
    if (choicePending) return;
    clubsim::transport::setAvatar::Request request;
    request.__set_ClientInfo(data()->makeClientInfo());
    request.__set_UserId(data()->getAccountSystem().ActiveLoginInfo.UserId);
    request.__set_AvatarId(selectedAvatarId);
    sendBinaryRequestone(kChoiceCode, &request, nullptr);
    showWebHint();
    choicePending = true;
}

void MenuChooseAvatar::onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response) {
    MenuCommon::onHttpRequestCompleted(client, response);
    const int code = requestCode(response);
    // Reset for failed transfers as well, so the user can choose again after an error.
    if (code == kChoiceCode) choicePending = false;
    if (!response->isSucceed()) return;
    switch (code) {
        case kCatalogueCode: {
            hideWebHint();
            clubsim::transport::getAvatarSystem::Response answer;
            if (!takeAnswer(response, answer)) return;
            // The catalogue is stored before the plan is made, since getallavatar and the item
            // callback both read it from the global data.
            data()->getAvatarSystem().__set_Avatars(answer.Avatars);
            getallavatar();
            initAvatars(0);
            break;
        }
        case kChoiceCode: {
            hideWebHint();
            clubsim::transport::setAvatar::Response answer;
            if (!takeAnswer(response, answer)) return;
            const auto& catalogue = data()->getAvatarSystem().Avatars;
            const auto chosen = catalogue.find(selectedAvatarId);
            // The profile's name and id come from the catalogue entry, so without one nothing is
            // written and the screen stays open.
            if (chosen == catalogue.end()) {
                engine::log("avatar %d accepted but not in the catalogue", selectedAvatarId);
                return;
            }
            data()->getUserbase().__set_Profile(chosen->second.Name);
            auto& login = data()->getAccountSystem().ActiveLoginInfo;
            // The login record repeats the profile and adds the id; both are set before the
            // account system is saved.
            login.__set_Profile(chosen->second.Name);
            login.__set_ProfileId(chosen->second.Id);
            data()->saveAccountSystem();
            clubsim::structs::Userbase& record = data()->getUserbase();
            // Deducts the price noted in onSelect, which is 0 for an owned avatar, and only once
            // the server has accepted the choice.
            record.__set_HardMoney(balanceAfter(record.HardMoney, getIntTable()[kPriceMark]));
            QuorvelLib::Director::popScene();
            break;
        }
        default:
            break;
    }
}

// --- Remote ----------------------------------------------------------------------------------

void MenuChooseAvatar::right() {
    if (inGrid) return;
    AvatarGrid& tabGrid = grids[static_cast<size_t>(currentTab)];
    // A tab whose items are not built yet has no buttons to focus, so the remote stays on the tab
    // buttons.
    if (tabGrid.getButtons().empty()) return;
    tabGrid.initex(this, kPointer);
    inGrid = &tabGrid;
}

void MenuChooseAvatar::left() {
    leaveGrid();
}

void MenuChooseAvatar::up() {
    // Moves between the tab buttons; while a grid has the focus this screen's own selection stays
    // where it is.
    if (!inGrid) KeyMgr::up();
}

void MenuChooseAvatar::down() {
    if (!inGrid) KeyMgr::down();
}

void MenuChooseAvatar::leaveGrid() {
    // With no grid entered this does nothing, so left() and initAvatars can call it without
    // checking first.
    if (!inGrid) return;
    inGrid->leave();
    inGrid = nullptr;
}

}  // namespace tq
