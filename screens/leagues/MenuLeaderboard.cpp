/*
 * Shows four ranking boards behind tabs, one page at a time. Choosing a tab shows its page and
 * asks the server for the board unless that page already has rows; the answer is stored per board
 * and turned into queued rows, which are built while the page is shown. Two numberings run side by
 * side: the page (tab order) and the list (which stored board), and the tab table translates from
 * one to the other. The current page decides what is drawn, the current list what a detail button
 * opens. The credit page also has a countdown and a reward claim, and the guild board waits for a
 * second answer about the player's own guild.
 */
#include "screens/leagues/MenuLeaderboard.h"

#include "framework/Director.h"
#include "framework/SoundUtils.h"
#include "framework/StringUtils.h"
#include "framework/TimeUtils.h"
#include "game/GlobalData.h"
#include "game/ServerArithmetic.h"
#include "getGuildDetail_types.h"
#include "platform/engine/HttpResponse.h"
#include "platform/engine/LayoutLoader.h"
#include "platform/engine/Log.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ScrollView.h"
#include "platform/engine/ui/Text.h"
#include "receiveCreditRewards_types.h"
#include "ui/MenuFragResult.h"
#include "ui/NotificationScene.h"
#include "ui/ScreenCreators.h"
#include "ui/ScreenLookup.h"

namespace tq {

namespace lb = clubsim::transport::getLeaderBoard;

// One line of the fixed table in tabOf. The page is the line's index there, while list is the
// number boardOfList takes; the two differ, as page 0 uses list 2.
struct MenuLeaderboard::Tab {
    int list;
    lb::LeadBoardDef::type board;
    const char* button;
    const char* panel;
    const char* listView;
    const char* ownHolder;  // null: no own row
    const char* rowLayout;
    const char* noRank;  // null: an own row whatever the position
};

namespace {

GlobalData* data() {
    return GlobalData::sharedGlobalData();
}

const engine::Vec2 kPointer(100, 0);
const engine::Vec2 kRowPointer(700, 0);
constexpr float kRowPitch = 90;
constexpr float kGuildPitch = 100;

// The lookup is optional, so a row layout without this label is simply left as it is.
void setLabel(engine::Node* root, const char* name, const std::string& value) {
    if (auto* label = seek<engine::ui::Text>(root, name, Seek::Optional)) label->setString(value);
}

void setShown(engine::Node* root, const char* name, bool shown) {
    if (auto* node = seek<engine::Node>(root, name, Seek::Optional)) node->setVisible(shown);
}

int32_t activeUserId() {
    return data()->getAccountSystem().ActiveLoginInfo.UserId;
}

}  // namespace

// The order here is the page number used across the screen: page 0 credit, 1 reputation, 2
// players, 3 guilds. A page outside 0 to 3 gets the first entry, so the table is never read past
// its ends.
const MenuLeaderboard::Tab& MenuLeaderboard::tabOf(int page) {
    static const Tab tabs[] = {
        {2, lb::LeadBoardDef::CREDIT, "btnPVP", "npvp", "lstPvp", "myPvpPos", kPvpRow, "noPvpRank"},
        {3, lb::LeadBoardDef::REPUTATION, "btnLadder", "nLadder", "lstLadder", "myPosLadder", kLadderRow,
         "noLadderRank"},
        {0, lb::LeadBoardDef::PLAYER, "tabUser", "n0", "lst0", "myPos", kUserRow, nullptr},
        {1, lb::LeadBoardDef::GUILD, "tabUnion", "n1", "lst1", nullptr, kUnionRow, nullptr},
    };
    return tabs[page < 0 || page > 3 ? 0 : page];
}

// initbutton ends by opening the credit page, so the first board request goes out from here.
bool MenuLeaderboard::onInit() {
    loadCSB(kLayout);
    timeRemainLabel = seek<engine::ui::Text>(getRootNode(), "timeRemain");
    setCountRedPointNew("amRewardCount", data()->getUserValues().CreditRewardCount);
    initbutton();
    updateCreditTimeRemain();
    return true;
}

void MenuLeaderboard::initbutton() {
    using Handler = void (MenuLeaderboard::*)(engine::Ref*);
    // Must keep the order of the table in tabOf, since the loop pairs the button and the handler
    // by the same page number.
    const Handler handlers[] = {&MenuLeaderboard::onPvp, &MenuLeaderboard::onLadder,
                                &MenuLeaderboard::onUserList, &MenuLeaderboard::onUnionList};
    for (int page = 0; page < 4; ++page) {
        auto* button = seek<engine::ui::Button>(getRootNode(), tabOf(page).button);
        if (!button) continue;
        // Copied into the listener by value: the array is local and gone by the time a button is
        // pressed.
        Handler handler = handlers[page];
        button->addTouchEventListener([this, handler](engine::Ref* sender, engine::ui::TouchEventType type) {
            if (type != engine::ui::TouchEventType::Ended) return;
            (this->*handler)(sender);
        });
        registersimplebutton(tabOf(page).button, button, kPointer);
    }
    // The guild board is not offered in this build.
    setShown(getRootNode(), "tabUnion", false);
    // Called once all tab buttons are registered, so the key focus has buttons to start on.
    KeyMgr::initex(this);
    // Opens the first page through the same path as a press, passing the button so that the marker
    // lands beside it.
    onPvp(seek<engine::ui::Button>(getRootNode(), "btnPVP"));
}

// Hides all four panels before showing one, so two pages never overlap. A page outside 0 to 3
// leaves them all hidden, although tabOf would fall back to the first.
void MenuLeaderboard::initxiaoxi(int page) {
    for (const char* panel : {"n0", "n1", "npvp", "nLadder"}) setShown(getRootNode(), panel, false);
    curPage = page;
    if (page >= 0 && page <= 3) setShown(getRootNode(), tabOf(page).panel, true);
}

void MenuLeaderboard::onPvp(engine::Ref* sender) {
    openTab(0, sender);
}
void MenuLeaderboard::onLadder(engine::Ref* sender) {
    openTab(1, sender);
}
void MenuLeaderboard::onUserList(engine::Ref* sender) {
    openTab(2, sender);
}
void MenuLeaderboard::onUnionList(engine::Ref* sender) {
    openTab(3, sender);
}

engine::ui::ScrollView* MenuLeaderboard::listOf(int page) {
    return seek<engine::ui::ScrollView>(getRootNode(), tabOf(page).listView);
}

// The shared path of the four tabs: show the panel, move the marker, point the page's focus at its
// list, then request the board if the list is still empty.
void MenuLeaderboard::openTab(int page, engine::Ref* sender) {
    QuorvelLib::SoundUtils::playSfx(QuorvelLib::kSoundMenuClick);
    const Tab& tab = tabOf(page);
    initxiaoxi(page);
    auto* marker = seek<engine::Node>(getRootNode(), "curChoice");
    // The marker follows the button's height plus 10: a button at 300 puts it at 310. A null
    // sender leaves it where it is.
    if (auto* node = dynamic_cast<engine::Node*>(sender); marker && node)
        marker->setPositionY(node->getPositionY() + 10);
    curList = tab.list;
    engine::ui::ScrollView* list = listOf(page);
    PageFocus& focus = pageFocus[page];
    focus.scrollView = list;
    if (page == 0) focus.listOrigin = engine::Vec2(682, 300);
    // A page that has rows is not asked for again, so its board stays as first answered. A page
    // whose board came back empty is asked again at each visit.
    if (list && !list->getInnerContainer()->getChildren().empty()) return;
    // answerBoard reads this number back to choose the board that receives the answer, so it must
    // be written before the request is sent.
    getIntTable()["List"] = curList;
    lb::Request request;
    request.__set_ClientInfo(data()->makeClientInfo());
    request.__set_UserId(activeUserId());
    request.__set_LeadBoardType(tab.board);
    sendBinaryRequestone(kBoardCode, &request, nullptr);
    showWebHint();
}

void MenuLeaderboard::updateCreditTimeRemain() {
    if (!timeRemainLabel) return;
    // The overlay's clock once its heartbeat has set it, the server clock of the user record before.
    NotificationScene* overlay = NotificationScene::shared();
    // Without an overlay the time counts as 0, which selects the user record's clock on the next
    // line.
    const int overlayTime = overlay ? saturate32FromDouble(overlay->getServerTime()) : 0;
    const int now = overlayTime > 0 ? overlayTime : data()->getCurServerTime();
    timeRemainLabel->setString(
        QuorvelLib::timeSnap2StringShort(secondsUntil(data()->getUserValues().CreditEndTime, now)));
}

// Takes a list number, not a page: the credit board is list 2 though it is shown on page 0. Other
// numbers give null, which callers must rule out before using the result.
lb::Response* MenuLeaderboard::boardOfList(int list) {
    switch (list) {
        case 0:
            return &userBoard;
        case 1:
            return &guildBoard;
        case 2:
            return &creditBoard;
        case 3:
            return &ladderBoard;
        default:
            return nullptr;
    }
}

// Stores a board and starts filling its page. The three user boards are filled at once; the guild
// board first sends a further request, and answerGuild fills it.
void MenuLeaderboard::answerBoard(engine::HttpResponse* response) {
    hideWebHint();
    // If no number was stored the answer is treated as list 0, the player board.
    auto stored = getIntTable().find("List");
    const int list = stored == getIntTable().end() ? 0 : stored->second;
    lb::Response* board = boardOfList(list);
    if (!board) return;
    // Decoded into a local first, so a refused answer leaves the stored board untouched.
    lb::Response answer;
    if (!takeAnswer(response, answer)) return;
    *board = answer;
    switch (list) {
        case 0:
            setUserList();
            break;
        case 2:
            setPvpList();
            break;
        case 3:
            setLadderList();
            break;
        case 1: {
            // The guild page waits for the player's own guild.
            clubsim::transport::getGuildDetail::Request request;
            request.__set_ClientInfo(data()->makeClientInfo());
            request.__set_UserId(activeUserId());
            request.__set_GuildId(-1);
            sendBinaryRequestone(kGuildCode, &request, nullptr);
            showWebHint();
            break;
        }
        default:
            break;
    }
}

// Result 1 clears the guild membership, and 0 sets it and stores the guild; other results change
// neither. The board is listed in all these cases, and only an answer takeAnswer refuses stops it.
void MenuLeaderboard::answerGuild(engine::HttpResponse* response) {
    hideWebHint();
    clubsim::transport::getGuildDetail::Response answer;
    if (!takeAnswer(response, answer)) return;
    if (answer.Result == 1) data()->setIsInGuild(false);
    if (answer.Result == 0) {
        data()->setIsInGuild(true);
        data()->setMyGuild(answer.GuildDetail);
    }
    setUnionList();
}

// Wires the two bonus buttons, which sit beside the list under the same parent, then fills the
// page like the other user boards.
void MenuLeaderboard::setPvpList() {
    engine::ui::ScrollView* list = listOf(0);
    PageFocus& focus = pageFocus[0];
    if (list && list->getParent()) {
        for (auto [name, handler] : {std::pair<const char*, void (MenuLeaderboard::*)()>{
                                         "btnShowBonus", &MenuLeaderboard::onShowBonus},
                                     {"btnReceiveBonus", &MenuLeaderboard::onReceiveBonus}}) {
            auto* button = seek<engine::ui::Button>(list->getParent(), name);
            if (!button) continue;
            // Wired once: a board asked again does not add a second handler.
            if (focus.unregisterTapButton(button) == 0) {
                button->addTouchEventListener([this, handler](engine::Ref*, engine::ui::TouchEventType type) {
                    if (type != engine::ui::TouchEventType::Ended) return;
                    QuorvelLib::SoundUtils::playSfx(QuorvelLib::kSoundMenuClick);
                    (this->*handler)();
                });
            }
            focus.registersimplebutton("", button, kPointer);
        }
    }
    fillUserPage(0);
}

void MenuLeaderboard::setLadderList() {
    fillUserPage(1);
}

void MenuLeaderboard::setUserList() {
    fillUserPage(2);
}

// Fills pages 0 to 2, whose boards share one format: first the player's own row in its holder,
// then one queued row per board entry. The page argument selects the board and the layout.
void MenuLeaderboard::fillUserPage(int page) {
    const Tab& tab = tabOf(page);
    lb::Response* board = boardOfList(tab.list);
    engine::ui::ScrollView* list = listOf(page);
    // The answer fills the page of its board, even when another tab was chosen meanwhile; its
    // rows are built once that page shows.
    PageFocus& focus = pageFocus[page];
    // A board asked again replaces its own row.
    if (auto old = ownRows.find(page); old != ownRows.end()) {
        // The button leaves the focus before its row leaves the scene, so the focus does not keep
        // a pointer to a removed node.
        if (auto* detail = seek<engine::Node>(old->second, "btnDetail", Seek::Optional))
            focus.unregisterTapButton(detail);
        old->second->removeFromParent();
        ownRows.erase(old);
    }
    // A negative position means the player is not on the board; the page's "no rank" node is then
    // shown in place of the own row.
    const bool ranked = board->MyPos >= 0;
    if (tab.noRank) setShown(getRootNode(), tab.noRank, !ranked);
    auto* holder = tab.ownHolder ? seek<engine::Node>(getRootNode(), tab.ownHolder) : nullptr;
    // The player board has no "no rank" node, so there the own row is built whatever the position.
    if (holder && (ranked || !tab.noRank)) {
        if (engine::Node* row = engine::LayoutLoader::createNode(tab.rowLayout)) {
            const clubsim::structs::Userbase& me = data()->getUserbase();
            setLabel(row, "No", QuorvelLib::string_format("%d.", board->MyPos));
            setLabel(row, "name", me.Name);
            setLabel(row, "lv", QuorvelLib::i2string(me.Level));
            // The "fans" label is shared: credit on page 0, fans on page 2. The ladder page writes
            // neither and keeps the layout's text.
            if (page == 0) setLabel(row, "fans", QuorvelLib::i2string(me.Credit));
            if (page == 2) setLabel(row, "fans", QuorvelLib::i2string(me.Fans));
            setShown(row, "normal", false);
            setShown(row, "me", true);
            loadsprite(seek<engine::Sprite>(row, "vip", Seek::Optional),
                       QuorvelLib::string_format("vips_%d", int(me.VIP)));
            data()->setWebimageAvatar(me.Profile, seek<engine::Node>(row, "avatar", Seek::Optional));
            if (auto* detail = seek<engine::ui::Button>(row, "btnDetail")) {
                detail->addTouchEventListener([this](engine::Ref* sender, engine::ui::TouchEventType type) {
                    if (type == engine::ui::TouchEventType::Ended) onDetail(sender);
                });
                focus.registersimplebutton("", detail, kRowPointer);
                // onDetail compares the tag with MyPos to recognise the player's own row.
                detail->setTag(board->MyPos);
            }
            holder->addChild(row);
            // Remembered so that the next answer for this page can remove the row; the holder owns
            // it as its parent.
            ownRows[page] = row;
        }
    }
    const int n = int(board->userLeadBoardList.size());
    // A short board hangs from a fixed top: three credit entries lie at 370 - 90 = 280, then 190
    // and 100. Past the threshold the rows count down to 90 instead: ten start at 900, in an inner
    // height of 90 * 11 = 990.
    const int threshold = page == 0 ? 4 : 6;
    const float base = page == 0 ? 370 : 530;
    LazyList& rows = pendingRows[curPage];
    rows.bind(
        list, [this, page](const JiLvinfo& row) { realcreatavatar(row, pageFocus[page]); }, 100);
    int i = 0;
    for (const auto& entry : board->userLeadBoardList) {
        const float y =
            n <= threshold ? base - kRowPitch * float(i + 1) : kRowPitch * float(n) - kRowPitch * float(i);
        // The index handed on is the entry's key in the board, not the loop count, because
        // realcreatavatar looks the user up by that key.
        rows.add(JiLvinfo{0, y, int(entry.first), 0, 0});
        ++i;
    }
    if (list && n > threshold) list->setInnerContainerSize(engine::Size(listWidth, kRowPitch * float(n + 1)));
    if (page == curPage) rows.update();
}

// Queues the guild rows. Here the index is the place in the guild vector, unlike the user boards,
// whose rows carry the map key.
void MenuLeaderboard::setUnionList() {
    engine::ui::ScrollView* list = listOf(3);
    const int g = int(guildBoard.guildLeadBoardList.size());
    LazyList& rows = pendingRows[curPage];
    rows.bind(
        list, [this](const JiLvinfo& row) { realcreatavatar(row, pageFocus[3]); }, 100);
    for (int i = 0; i < g; ++i) {
        // Up to six guilds hang from 600: three lie at 500, 400 and 300. Eight scroll and count
        // down from 800 to 100, in an inner height of 900.
        const float y =
            g <= 6 ? 600 - kGuildPitch * float(i + 1) : kGuildPitch * float(g) - kGuildPitch * float(i);
        rows.add(JiLvinfo{0, y, i, 0, 0});
    }
    if (list && g > 6) list->setInnerContainerSize(engine::Size(listWidth, kGuildPitch * float(g + 1)));
    if (curPage == 3) rows.update();
}

// Only the shown page's queue advances, so hidden pages build no rows. The lookup uses find so
// that a page without a queue does not get an empty one.
void MenuLeaderboard::onUpdate(float dt) {
    MenuCommon::onUpdate(dt);
    updateCreditTimeRemain();
    auto rows = pendingRows.find(curPage);
    if (rows != pendingRows.end()) rows->second.update();
}

// Builds one queued row. The current page decides how the index is read: as a place in the guild
// vector on page 3, as a board position on the others. An index the stored board does not hold
// builds nothing.
void MenuLeaderboard::realcreatavatar(const JiLvinfo& row, PageFocus& focus) {
    engine::ui::ScrollView* list = focus.scrollView;
    if (!list) return;
    const int key = row.index;
    engine::Node* item = nullptr;
    if (curPage == 3) {
        if (key < 0 || size_t(key) >= guildBoard.guildLeadBoardList.size()) return;
        const clubsim::structs::structGuildBase& guild = guildBoard.guildLeadBoardList[size_t(key)];
        item = engine::LayoutLoader::createNode(kUnionRow);
        if (!item) return;
        setLabel(item, "No", QuorvelLib::string_format("%d.", key));
        setLabel(item, "name", guild.Name);
        // The minimum is hidden altogether when the guild asks for none.
        setShown(item, "minFansNode", guild.MinFans > 0);
        setLabel(item, "minFans", QuorvelLib::i2string(guild.MinFans));
        setLabel(item, "members",
                 QuorvelLib::string_format("%d/%d", int(guild.CurMembers), int(guild.MaxMembers)));
        setLabel(item, "fans", QuorvelLib::i2string(guild.Fans));
        setShown(item, "me", guildBoard.MyPos == key);
        const auto& symbols = data()->getSymbolSystem().Symbols;
        auto symbol = symbols.find(guild.Symbol);
        data()->setEmblem(symbol == symbols.end() ? "" : symbol->second.Name.c_str(),
                          seek<engine::Node>(item, "emblem", Seek::Optional));
    } else {
        lb::Response* board = boardOfList(tabOf(curPage).list);
        auto found = board->userLeadBoardList.find(int8_t(key));
        if (found == board->userLeadBoardList.end()) return;
        const clubsim::structs::structUserBriefBase& user = found->second;
        item = engine::LayoutLoader::createNode(tabOf(curPage).rowLayout);
        if (!item) return;
        setLabel(item, "No", QuorvelLib::string_format("%d.", key));
        setLabel(item, "name", user.Name);
        setLabel(item, "lv", QuorvelLib::i2string(user.Level));
        if (curPage == 0) setLabel(item, "fans", QuorvelLib::i2string(user.Credit));
        if (curPage == 2) setLabel(item, "fans", QuorvelLib::i2string(user.Fans));
        // The reverse of the own row in fillUserPage: entries in the list use the normal look,
        // even the player's own.
        setShown(item, "normal", true);
        setShown(item, "me", false);
        loadsprite(seek<engine::Sprite>(item, "vip", Seek::Optional),
                   QuorvelLib::string_format("vips_%d", int(user.VIP)));
        data()->setWebimageAvatar(user.Profile, seek<engine::Node>(item, "avatar", Seek::Optional));
    }
    if (auto* detail = seek<engine::ui::Button>(item, "btnDetail")) {
        // A drag that starts on the button scrolls the list.
        detail->setSwallowTouches(false);
        detail->addTouchEventListener([this](engine::Ref* sender, engine::ui::TouchEventType type) {
            if (type == engine::ui::TouchEventType::Ended) onDetail(sender);
        });
        focus.registersimplebutton("", detail, kRowPointer);
        // The same number that was queued; onDetail uses it to find the guild or user in the
        // stored board.
        detail->setTag(key);
    }
    item->setPosition(engine::Vec2(row.x, row.y));
    list->addChild(item);
}

// Turns the button's tag back into a board entry and opens the matching screen. The current list,
// not the page, decides whether the tag is a guild's place or a user's position.
void MenuLeaderboard::onDetail(engine::Ref* sender) {
    QuorvelLib::SoundUtils::playSfx(QuorvelLib::kSoundMenuClick);
    auto* node = dynamic_cast<engine::Node*>(sender);
    if (!node) return;
    const int tag = node->getTag();
    // Keeps the number within what boardOfList knows, so the board used below is not null.
    if (curList > 3 || curList < 0) return;
    if (curList == 1) {
        if (tag < 0 || size_t(tag) >= guildBoard.guildLeadBoardList.size()) return;
        data()->setCurGuildId(guildBoard.guildLeadBoardList[size_t(tag)].Id);
        ScreenCreators::shared().push(ScreenType::MenuUnionMembers);
        return;
    }
    lb::Response* board = boardOfList(curList);
    clubsim::structs::structUserBriefBase brief;
    // The own row need not have an entry in the board, so the brief is made from the player's id
    // alone; the other fields stay at their defaults.
    if (tag == board->MyPos) {
        brief.__set_Id(data()->getUserbase().Id);
    } else {
        auto found = board->userLeadBoardList.find(int8_t(tag));
        // The key is one byte wide, so a larger tag would wrap in the lookup above: 300 becomes
        // 44. The range test rejects such a match before the entry is used.
        if (tag < -128 || tag > 127 || found == board->userLeadBoardList.end()) return;
        brief = found->second;
    }
    // Set before the push, so the chosen user is in place when the detail screen opens.
    data()->setCurUserBrief(brief);
    ScreenCreators::shared().push(ScreenType::MenuUserDetail);
}

void MenuLeaderboard::onShowBonus() {
    ScreenCreators::shared().push(ScreenType::MenuPvpBonusInfo);
}

void MenuLeaderboard::onReceiveBonus() {
    clubsim::transport::receiveCreditRewards::Request request;
    request.__set_ClientInfo(data()->makeClientInfo());
    request.__set_UserId(activeUserId());
    sendBinaryRequestone(kClaimCode, &request, nullptr);
    showWebHint();
}

// Credits the claimed rewards only when the answer is accepted and its Result is 0; otherwise the
// red point and the stored count stay as they were.
void MenuLeaderboard::answerClaim(engine::HttpResponse* response) {
    hideWebHint();
    clubsim::transport::receiveCreditRewards::Response answer;
    if (!takeAnswer(response, answer) || answer.Result != 0) return;
    // Merged into one record, so several rewards are credited together and shown in a single
    // popup.
    clubsim::structs::structRewards combined = data()->combineRewards(answer.RewardsList);
    data()->insertRewardsToUserBase(combined);
    MenuFragResult::setRewards(combined);
    auto* popup = new MenuFragResult();
    if (!popup->setInitParams() || !popup->initChecked()) {
        // A popup that failed its setup is not in the autorelease pool yet, so it must be freed
        // here; the credit above stands either way.
        delete static_cast<engine::Ref*>(popup);
    } else {
        popup->autorelease();
        QuorvelLib::Director::pushScene(popup);
    }
    setCountRedPointNew("amRewardCount", 0);
    // onInit draws the red point from this count, so clearing only the node would bring the mark
    // back the next time the screen opens.
    data()->getUserValues().__set_CreditRewardCount(0);
}

// The base class sees every answer first, failed ones included; the handlers here run on
// successful ones alone, chosen by the code the request was sent with.
void MenuLeaderboard::onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response) {
    MenuCommon::onHttpRequestCompleted(client, response);
    if (!response->isSucceed()) return;
    switch (requestCode(response)) {
        case kBoardCode:
            answerBoard(response);
            break;
        case kGuildCode:
            answerGuild(response);
            break;
        case kClaimCode:
            answerClaim(response);
            break;
        default:
            break;
    }
}

// --- Keys ----------------------------------------------------------------------------------------

void MenuLeaderboard::right() {
    // Moves the keys from the tabs into the shown page's own buttons. Nothing happens if that
    // focus is already in charge, or if no button has been registered for it to start on.
    PageFocus& focus = pageFocus[curPage];
    if (focus.isInstalled() || focus.getButtons().empty()) return;
    focus.initex(this, kPointer);
}

void MenuLeaderboard::left() {
    // Hands the keys back to the tabs, but only from a page's focus; another kind of state is left
    // alone.
    if (KeyMgrState* state = getState()) {
        if (auto* focus = dynamic_cast<PageFocus*>(state)) focus->leave();
    }
}

void MenuLeaderboard::up() {
    // The tabs move only while no other focus is installed; otherwise one press would also shift
    // the tab behind it.
    if (!getState()) KeyMgr::up();
}

void MenuLeaderboard::down() {
    // Follows the same rule as up.
    if (!getState()) KeyMgr::down();
}

}  // namespace tq
