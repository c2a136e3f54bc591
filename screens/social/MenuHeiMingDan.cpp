// The chat's blacklist screen (MenuHeiMingDan.h). Layout "res/uis/ccbChat_HeiMingDan.csb".
#include "screens/social/MenuHeiMingDan.h"

#include "delBlack_types.h"
#include "framework/SoundUtils.h"
#include "framework/StringUtils.h"
#include "framework/TextManager.h"
#include "game/GlobalData.h"
#include "platform/engine/HttpResponse.h"
#include "platform/engine/LayoutLoader.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ScrollView.h"
#include "platform/engine/ui/Text.h"
#include "ui/MessageBoxEx_Tq.h"
#include "ui/ScreenLookup.h"

namespace tq {

namespace {

using engine::ui::TouchEventType;

// Every row's button is registered with this same offset, and the focus is started with it too.
const engine::Vec2 kFocusOrigin(100, 0);

GlobalData* data() {
    return GlobalData::sharedGlobalData();
}

}  // namespace

bool MenuHeiMingDan::onInit() {
    loadCSB(kLayout);
    // Without a layout there is no root to search for the grid, so the screen gives up before any
    // request goes out.
    if (layoutFailed()) return false;
    grid = seek<engine::ui::ScrollView>(getRootNode(), "grid");
    focus.scrollView = grid;
    // The list is bound before the request is sent, so the rows added when the reply comes already
    // have realcreateinfo to build them.
    rows.bind(
        grid, [this](const JiLvinfo& row) { realcreateinfo(row); }, kRowHeight);
    clubsim::transport::getBlackList::Request request;
    request.__set_ClientInfo(data()->makeClientInfo());
    // The id is read back from the ClientInfo set one line above, so these two calls must keep
    // their order.
    request.__set_UserId(request.ClientInfo.UserId);
    sendBinaryRequestone(kBlackListCode, &request, nullptr);
    showWebHint();
    return true;
}

void MenuHeiMingDan::onUpdate(float dt) {
    MenuCommon::onUpdate(dt);
    rows.update();
}

// Positions count upwards from the bottom. Up to three rows hang from the top of the fixed view:
// rows 0 and 2 stand at 387 and 87. Longer lists use the grown container: with n = 5, rows 0 and 4
// stand at 750 and 150.
engine::Vec2 MenuHeiMingDan::rowPosition(int i, int n) {
    return n > kRowsBeforeGrowing ? engine::Vec2(0, kRowHeight * float(n - i))
                                  : engine::Vec2(0, kViewHeight - kRowHeight * float(i + 1));
}

void MenuHeiMingDan::onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response) {
    MenuCommon::onHttpRequestCompleted(client, response);
    if (!response->isSucceed()) return;
    switch (requestCode(response)) {
        case kBlackListCode: {
            // The hint comes down before the answer is read, so an answer that takeAnswer refuses
            // does not leave it up.
            hideWebHint();
            clubsim::transport::getBlackList::Response answer;
            if (!takeAnswer(response, answer)) return;
            blackList = answer.BlackList;
            const int n = int(blackList.size());
            for (int i = 0; i < n; ++i) {
                const engine::Vec2 at = rowPosition(i, n);
                rows.add(JiLvinfo{at.x, at.y, i, 0, 0});
            }
            // The container is one row height taller than the top row's position, which leaves
            // room for that row: with n = 5 it is 900 high and row 0 starts at 750.
            if (grid && n > kRowsBeforeGrowing)
                grid->setInnerContainerSize(engine::Size(kInnerWidth, kRowHeight * float(n + 1)));
            // This runs the list's update now instead of waiting for the next frame's onUpdate.
            rows.update();
            showEmptyNote(n == 0);
            break;
        }
        case kDelBlackCode: {
            hideWebHint();
            clubsim::transport::delBlack::Response answer;
            if (!takeAnswer(response, answer)) {
                // The row stays, and clearing the pending button lets onRemove accept another
                // touch.
                removing = nullptr;
                return;
            }
            deleteMingDan();
            // The server's own wording is not in the game's language.
            MessageBoxEx_Tq::showOk("", QuorvelLib::fixedText("已移除黑名单!"), nullptr, nullptr);
            break;
        }
        default:
            break;
    }
}

// Called back by the lazy list for one row. row.index is the entry's place in blackList, and an
// index outside it builds nothing.
void MenuHeiMingDan::realcreateinfo(const JiLvinfo& row) {
    if (!grid || row.index < 0 || size_t(row.index) >= blackList.size()) return;
    engine::Node* item = engine::LayoutLoader::createNode(kRowLayout);
    if (!item) return;
    const auto& entry = blackList[size_t(row.index)];
    data()->setWebimageAvatar(entry.Profile, seek<engine::Node>(item, "avatar"));
    if (auto* name = seek<engine::ui::Text>(item, "name")) name->setString(entry.Name);
    if (auto* remove = seek<engine::ui::Button>(item, "Button_YiChu")) {
        focus.registersimplebutton(QuorvelLib::i2string(entry.Id).c_str(), remove, kFocusOrigin);
        // No button exists until the first row is built, so the focus starts here, once, and not
        // in onInit.
        if (!focusStarted) {
            focus.initex(this, kFocusOrigin);
            focusStarted = true;
        }
        enableoutline(remove);
        remove->setSwallowTouches(false);
        remove->addTouchEventListener(
            [this](engine::Ref* sender, TouchEventType type) { onRemove(sender, type); });
    }
    // onRemove reads the user's id back from this tag through the button's parent, so the button
    // must stay a direct child of the row.
    item->setTag(entry.Id);
    item->setPosition(engine::Vec2(row.x, row.y));
    grid->addChild(item);
}

// The panel says so when nobody is on the list, rather than standing empty.
void MenuHeiMingDan::showEmptyNote(bool empty) {
    if (engine::Node* note = seek<engine::Node>(getRootNode(), "emptyNote")) note->setVisible(empty);
}

void MenuHeiMingDan::onRemove(engine::Ref* sender, TouchEventType type) {
    if (type != TouchEventType::Ended) return;
    QuorvelLib::SoundUtils::playSfx(QuorvelLib::kSoundMenuClick);
    auto* button = dynamic_cast<engine::ui::Button*>(sender);
    // One removal runs at a time: while removing is set, touches on other rows send nothing,
    // because the delBlack branch learns from that pointer which row to drop.
    if (!button || !button->getParent() || removing) return;
    removing = button;
    clubsim::transport::delBlack::Request request;
    request.__set_ClientInfo(data()->makeClientInfo());
    request.__set_UserId(request.ClientInfo.UserId);
    request.__set_BlackId(button->getParent()->getTag());
    sendBinaryRequestone(kDelBlackCode, &request, nullptr);
    showWebHint();
}

void MenuHeiMingDan::deleteMingDan() {
    // The pending button is taken and cleared first, so each early return below leaves the screen
    // ready for the next removal.
    engine::ui::Button* button = removing;
    removing = nullptr;
    // A row that has left the list meanwhile is not removed again, and the focus stays.
    if (!button || !grid || button->getParent() == nullptr ||
        button->getParent()->getParent() != grid->getInnerContainer())
        return;
    engine::Node* row = button->getParent();
    // The focus steps to a neighbour while the button is still registered; the end() check must
    // come before the entry is read.
    if (focus.getcurbtn() != focus.getButtons().end() && focus.getcurbtn()->second.node == button)
        focus.setnextorlastbtn();
    focus.unregisterTapButton(button);
    // With the last button gone there is nothing left to focus, so the focus leaves this list.
    if (focus.getButtons().empty()) left();
    row->removeFromParent();
    // The row is detached before the others close up. Going from four rows to three shrinks the
    // container from 750 to 537 and puts the first row at 387 instead of 600.
    const int remaining = rows.closeUp(
        [](int place, int total) { return rowPosition(place, total); },
        [](int total) {
            return engine::Size(kInnerWidth,
                                total > kRowsBeforeGrowing ? kRowHeight * float(total + 1) : kViewHeight);
        });
    showEmptyNote(remaining == 0);
}

}  // namespace tq
