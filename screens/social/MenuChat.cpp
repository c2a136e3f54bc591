// The chat screen (MenuChat.h): tabs, people lists, conversations, keys, sending and what the
// chat connection delivers. The message views are in MenuChatViews.cpp. Layout
// "res/uis/ccbChat.csb".
#include "screens/social/MenuChat.h"

#include <algorithm>
#include <ctime>

#include "framework/Director.h"
#include "framework/ScreenOpen.h"
#include "framework/SoundUtils.h"
#include "framework/StringUtils.h"
#include "framework/TimeUtils.h"
#include "game/GlobalData.h"
#include "getFriends_types.h"
#include "net/ChatListFrames.h"
#include "net/TcpClientManager.h"
#include "platform/engine/HttpResponse.h"
#include "platform/engine/Label.h"
#include "platform/engine/LayoutLoader.h"
#include "platform/engine/Log.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ScrollView.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/TextField.h"
#include "screens/social/MenuChatPingBi.h"
#include "screens/social/MenuChatTouXiang.h"
#include "ui/MessageBoxEx_Tq.h"
#include "ui/ScreenCreators.h"
#include "ui/ScreenLookup.h"

namespace tq {

namespace {

using engine::ui::TouchEventType;

// Offsets handed over with each control when it is registered for the remote; the smaller ones go
// with the smaller buttons.
const engine::Vec2 kFocusOrigin(100, 0);
const engine::Vec2 kSmallOrigin(60, 0);
const engine::Vec2 kEmoticonOrigin(50, 0);
// The index is the tab number used throughout: 0 world, 1 friends, 2 union, 3 strangers.
// initbutton stores it as the button's tag, onTab switches on it, and the pages n0 to n3 and the
// count labels follow the same order, so these arrays must be reordered together.
const char* const kTabNames[4] = {"worldbtn", "friendbtn", "unionbtn", "moshengfriendbtn"};
const char* const kCountNames[4] = {"0count", "1count", "2count", "3count"};
const char* const kFont = "fonts/FZDaHei-B02S.TTF";

GlobalData* data() {
    return GlobalData::sharedGlobalData();
}

TcpClientManager* chat() {
    return TcpClientManager::getme();
}

// Reads the number a control carries: a tab, a user id or an emoticon, depending on who set it. A
// sender that is no node gives 0, the same value as the world tab's tag.
int tagOf(engine::Ref* sender) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    return node ? node->getTag() : 0;
}

void setText(engine::Node* root, const char* name, const std::string& text) {
    if (auto* label = seek<engine::ui::Text>(root, name)) label->setString(text);
}

void showNode(engine::Node* root, const char* name, bool shown) {
    if (auto* node = seek<engine::Node>(root, name)) node->setVisible(shown);
}

void showOk(const std::string& message) {
    MessageBoxEx_Tq::showOk("", message, nullptr, nullptr);
}

// The saved forbid-strangers switch of the privacy panel.
bool strangersForbiddenSetting() {
    return data()->getConfig().CurrentUpdatePackId > 0;
}

}  // namespace

// --- Focus states ---------------------------------------------------------------------------

int keyControl_gezi_MenuChat::left() {
    // Any direction key means the player is leaving the text field, so the flag is dropped first.
    // Otherwise onBack would still take its input branch and move the focus to the people list
    // instead of closing the screen. The sideways move itself stays with the base class.
    screen_->inputFocused = false;
    return keyControl_gezi::left();
}

int keyControl_gezi_MenuChat::right() {
    screen_->inputFocused = false;
    return keyControl_gezi::right();
}

int keyControl_gezi_MenuChat::up() {
    // Up and down do not go to the base class: the screen has several focus states, and only
    // chatUp and chatDown know when to pass from the main controls to a list and back.
    screen_->inputFocused = false;
    screen_->chatUp();
    return 0;
}

int keyControl_gezi_MenuChat::down() {
    screen_->inputFocused = false;
    screen_->chatDown();
    return 0;
}

// --- Screen -----------------------------------------------------------------------------------

MenuChat::MenuChat() : mainFocus(this) {
    assets = {{0, kFont},
              {1, "images/tujian/touxiang1.png"},
              {2, "images/tujian/touxiang2.png"},
              {3, "images/tujian/lanse.png"},
              {4, "images/tujian/lvse.png"},
              {5, "images/tujian/lansanjiao.png"},
              {6, "images/tujian/lvsanjiao.png"},
              {7, kSendTitle}};
    // Keys are the decimal numbers "1" up to kEmoticons. toggleEmoticons looks the pictures up by
    // the same strings, and the number also becomes the button's tag and the code written into the
    // text.
    for (int i = 1; i <= kEmoticons; ++i)
        emoticonPictures[QuorvelLib::i2string(i)] = QuorvelLib::string_format(kEmoticonFormat, i);
}

MenuChat::~MenuChat() {
    // The listener goes with the screen; the main menu registers itself again when entered.
    TcpClientManager::forgetDelegate(this);
}

bool MenuChat::onInit() {
    // Read before anything else because the code that sorts the held messages compares senders
    // with it to tell the player's own messages from the partner's.
    ownUserId = data()->makeClientInfo().UserId;
    loadCSB(kLayout);
    // Without a layout the screen gives up here, before it registers as the chat connection's
    // delegate.
    if (layoutFailed()) return false;
    chat()->setDelegate(this);
    // The order matters: initbutton fills pages and tabButtons, and createhaoyouleftright then
    // searches those pages for its lists and message views.
    initbutton();
    showmsgcount();
    createhaoyouleftright();
    refreshMessageList();
    // One tick a second, so coolDownLeft counts in seconds.
    schedule([this](float dt) { DaoJiShi(dt); }, 1.0f, "chatCoolDown");
    ChatListFrames::sendFriendList(friends);
    return true;
}

void MenuChat::onEnterExt() {
    // The answer brings more than the block list: onBlackListAnswer also sets isMuted and rereads
    // the saved strangers switch, both of which onSend tests.
    getheimingdan();
}

void MenuChat::onUpdate(float dt) {
    MenuCommon::onUpdate(dt);
    dongtaicreatedata();
    // Only the conversation under the current key has its rows updated; hidden ones wait until
    // they are shown. find is used rather than the index operator, so a key without a view does
    // not add an empty entry to the map.
    auto found = views.find(currentListKey);
    if (found != views.end() && found->second.view) found->second.rows.update();
}

// Looks up the layout's controls, attaches their handlers and registers them for the remote, then
// opens the world tab. Controls the layout lacks stay null, which is why the handlers test them
// again before use.
void MenuChat::initbutton() {
    engine::Node* root = getRootNode();
    for (int t = 0; t < 4; ++t) {
        tabButtons[t] = seek<engine::ui::Button>(root, kTabNames[t]);
        pages[t] = seek<engine::Node>(root, QuorvelLib::string_format("n%d", t).c_str());
        if (tabButtons[t]) {
            tabButtons[t]->setTag(t);
            tabButtons[t]->addTouchEventListener(
                [this](engine::Ref* sender, TouchEventType type) { onTab(sender, type); });
        }
    }
    emoticonButton = seek<engine::ui::Button>(root, "biaoqingbtn");
    emoticonPanel = seek<engine::Node>(root, "biaoqingbg");
    auto* privacy = seek<engine::ui::Button>(root, "Button_PingBi");
    sendButton = seek<engine::ui::Button>(root, "sendbtn");
    input = seek<engine::ui::TextField>(root, "inputtext");
    if (emoticonButton) {
        // The tag holds the panel's state, 0 closed and 1 open. toggleEmoticons decides by it, so
        // it has to agree with the panel's visibility set below.
        emoticonButton->setTag(0);
        emoticonButton->addTouchEventListener(
            [this](engine::Ref* sender, TouchEventType type) { onBiaoQing(sender, type); });
    }
    if (emoticonPanel) emoticonPanel->setVisible(false);
    if (privacy)
        privacy->addTouchEventListener(
            [this](engine::Ref* sender, TouchEventType type) { onPingBi(sender, type); });
    if (sendButton) {
        enableoutline(sendButton);
        sendButton->setTitleText(kSendTitle);
        sendButton->addTouchEventListener(
            [this](engine::Ref* sender, TouchEventType type) { onSend(sender, type); });
    }
    if (input) {
        input->setCursorEnabled(true);
        input->setPlaceHolderColor(engine::Color4B(171, 171, 171, 32));
    }
    for (int key = 0; key < 4; ++key) resetLayout(key);

    for (int t = 0; t < 4; ++t) mainFocus.registersimplebutton(kTabNames[t], tabButtons[t], kFocusOrigin);
    mainFocus.registersimplebutton("sendbtn", sendButton, kFocusOrigin);
    mainFocus.registerTextField("inputtext", input, kFocusOrigin);
    mainFocus.registersimplebutton("biaoqingbtn", emoticonButton, kSmallOrigin);
    mainFocus.registersimplebutton("Button_PingBi", privacy, kSmallOrigin);
    mainFocus.activate(this, kFocusOrigin);

    // Two hidden labels that serve only to measure text. World and private conversations wrap at
    // different widths, so the same text can need a different number of lines in each, and onSend
    // picks the label that matches the kind of message.
    publicMeasure = engine::Label::createWithTTF("", kFont, kFontSize, engine::Size(kPublicWrap, 0));
    privateMeasure = engine::Label::createWithTTF("", kFont, kFontSize, engine::Size(kPrivateWrap, 0));
    for (engine::Label* label : {publicMeasure, privateMeasure}) {
        label->setVisible(false);
        addChild(label);
    }
    // A single character gives the height of one line, which the connection receives as its error
    // height. The text left in the label does no harm, as onSend replaces it before measuring.
    privateMeasure->setString("1");
    chat()->seterrorheight(privateMeasure->getContentSize().height);

    QuorvelLib::SoundUtils::playSfx(QuorvelLib::kSoundMenuClick);
    // The world tab is open from the start, so its messages count as read. The count is cleared
    // before showmsgcount so that the label is drawn from the new value.
    initxiaoxi(0);
    chat()->setmsgcount(TcpClientManager::kWorldKey, 0);
    showmsgcount();
}

// Switches to a tab: all tabs go dark and all pages are hidden, then the chosen one is shown. It
// also puts currentListKey back from an open conversation's user id to the tab number, so callers
// that want a conversation must open it afterwards.
void MenuChat::initxiaoxi(int tab) {
    for (int t = 0; t < 4; ++t) {
        if (tabButtons[t]) tabButtons[t]->setHighlighted(false);
        if (pages[t]) pages[t]->setVisible(false);
    }
    currentTab = currentListKey = tab;
    // The number is already stored at this point, so one outside 0 to 3 leaves no page shown and
    // no tab lit. chatUp clamps currentTab for that reason.
    if (tab < 0 || tab > 3) return;
    if (tabButtons[tab]) tabButtons[tab]->setHighlighted(true);
    if (pages[tab]) pages[tab]->setVisible(true);
}

// Redraws the four tab counters from the connection's unread counts, which are kept per
// conversation. World and union have one count each; private ones are added up. With 2 unread from
// one friend, 3 from another and 1 from a stranger, the friends tab shows 5 and the strangers tab
// 1.
void MenuChat::showmsgcount() {
    engine::Node* group = seek<engine::Node>(getRootNode(), "msg_count");
    if (!group) return;
    const std::map<int, int>& counts = chat()->getMsgCounts();
    int sums[4] = {chat()->getmsgcount(TcpClientManager::kWorldKey), 0,
                   chat()->getmsgcount(TcpClientManager::kUnionKey), 0};
    for (const auto& entry : counts) {
        if (entry.first == TcpClientManager::kWorldKey || entry.first == TcpClientManager::kUnionKey)
            continue;
        // Friends count on the friends tab, everybody else on the strangers tab.
        sums[isFriend(entry.first) ? 1 : 3] += entry.second;
    }
    for (int t = 0; t < 4; ++t) {
        auto* label = seek<engine::ui::Text>(group, kCountNames[t]);
        if (!label) continue;
        // A tab with nothing unread hides its label instead of showing 0.
        label->setVisible(sums[t] >= 1);
        label->setString(QuorvelLib::i2string(sums[t]));
    }
}

// --- Tabs -------------------------------------------------------------------------------------

void MenuChat::onTab(engine::Ref* sender, TouchEventType type) {
    if (type != TouchEventType::Ended) return;
    QuorvelLib::SoundUtils::playSfx(QuorvelLib::kSoundMenuClick);
    switch (tagOf(sender)) {
        case 0:
            onWorld();
            break;
        case 1:
            onFriend();
            break;
        case 2:
            onUnion();
            break;
        case 3:
            onMoShengRen();
            break;
    }
}

void MenuChat::onWorld() {
    initxiaoxi(0);
    chat()->setmsgcount(TcpClientManager::kWorldKey, 0);
    showmsgcount();
}

void MenuChat::onFriend() {
    // Key 1 means the list is showing with no conversation opened since, so another press does
    // nothing. Once a conversation is open the key is its user id, and a press on the tab resets
    // it and asks for the friends again. The answer arrives in onFriendsAnswer.
    if (currentListKey == 1) return;
    initxiaoxi(1);
    clubsim::transport::getFriends::Request request;
    request.__set_ClientInfo(data()->makeClientInfo());
    request.__set_UserId(ownUserId);
    sendBinaryRequestone(kFriendsCode, &request, nullptr);
    showWebHint();
}

void MenuChat::onUnion() {
    // The union tab is never entered: the player gets a notice and stays on the current tab. The
    // count is cleared all the same, so that its number does not stay lit with no way to read the
    // messages.
    showOk(kNotOpenText);
    chat()->setmsgcount(TcpClientManager::kUnionKey, 0);
    showmsgcount();
}

void MenuChat::onMoShengRen() {
    initxiaoxi(3);
    engine::ui::ScrollView* list = peopleList(3);
    if (!list) return;
    // Messages may have come in while another tab was open, and those update only the tab totals,
    // so each row's badge is set anew here. The user id is taken from the tag of the row's talk
    // button; a row without that button is passed over.
    for (engine::Node* row : list->getInnerContainer()->getChildren()) {
        auto* button = seek<engine::ui::Button>(row, "btnSiLiao", Seek::Optional);
        if (button) setBadge(row, chat()->getmsgcount(button->getTag()));
    }
}

void MenuChat::onPingBi(engine::Ref* sender, TouchEventType type) {
    if (type != TouchEventType::Ended) return;
    QuorvelLib::SoundUtils::playSfx(QuorvelLib::kSoundMenuClick);
    openPrivacyPanel();
}

// --- People lists -----------------------------------------------------------------------------

engine::ui::ScrollView* MenuChat::peopleList(int key) const {
    auto found = peopleViews.find(key);
    return found == peopleViews.end() ? nullptr : found->second;
}

ChatListFocus* MenuChat::peopleFocus(int key) {
    auto found = peopleLists.find(key);
    return found == peopleLists.end() ? nullptr : found->second.get();
}

// Builds the friends list and the conversations held by the connection, then lets
// setmoshengreninfo do the same for strangers. It changes the current tab on the way, because
// createhaoyouright copies its message view from the current tab's page; setmoshengreninfo ends by
// returning to the world tab.
void MenuChat::createhaoyouleftright() {
    engine::ui::ScrollView* list = seek<engine::ui::ScrollView>(pages[1], "left_grid");
    // Stored even when the layout has no such list: peopleList then gives null, which its callers
    // test. The loop below still counts who is online.
    peopleViews[1] = list;
    peopleLists[1] = std::make_unique<ChatListFocus>();
    ChatListFocus* focus = peopleLists[1].get();
    focus->scrollView = list;
    const int n = int(friends.size());
    // From eight friends on the list grows, so that the eighth row is not cut by the list's
    // 543-high view; below that the rows hang from its top.
    const bool grows = n >= kRowsBeforeGrowing;
    int online = 0;
    for (int i = 0; i < n; ++i) {
        // Positions count upwards from the bottom. With row height H and nine friends, the first
        // row stands at 9H and the last at H, and the inner height set further down is 10H. A
        // short list is measured down from the view's top instead. The index i also becomes the
        // row's tag, by which onFriendsAnswer finds it.
        const float y =
            grows ? kPeopleRowHeight * float(n - i) : kFriendsListHeight - kPeopleRowHeight * float(i + 1);
        if (list) createhaoyouleft(friends[size_t(i)], engine::Vec2(0, y), focus, true, i);
        if (friends[size_t(i)].IsOnline != 0) ++online;
    }
    setText(pages[1], "Text_renshu", QuorvelLib::string_format("%d/%d", online, n));
    initxiaoxi(1);
    for (auto& held : chat()->getFriendMessages()) {
        const int userId = held.first;
        // Strangers' messages are left for setmoshengreninfo, which walks the same map with the
        // opposite test. Between the two, each held conversation is laid out once.
        if (!isFriend(userId)) continue;
        MessageView& view = viewOf(userId);
        view.held = held.second;
        resetLayout(userId);
        createhaoyouright(userId);
        layOutHeld(userId);
    }
    if (list && grows)
        list->setInnerContainerSize(engine::Size(kPeopleListWidth, kPeopleRowHeight * float(n + 1)));
    setmoshengreninfo();
}

void MenuChat::setmoshengreninfo() {
    engine::ui::ScrollView* list = seek<engine::ui::ScrollView>(pages[3], "left_grid");
    peopleViews[3] = list;
    peopleLists[3] = std::make_unique<ChatListFocus>();
    peopleLists[3]->scrollView = list;
    // Has to come before the loop, so that the message views are copied from the strangers page.
    initxiaoxi(3);
    for (auto& held : chat()->getFriendMessages()) {
        const int userId = held.first;
        if (isFriend(userId)) continue;
        // A held conversation can contain the player's own messages, whose ClientInfo names the
        // player. The first message by somebody else supplies the name and picture for the row. If
        // there is none, no row is made, but the conversation still gets its view.
        const clubsim::structs::AMessage* first = nullptr;
        for (const auto& message : held.second) {
            if (message.ClientInfo.UserId != ownUserId) {
                first = &message;
                break;
            }
        }
        if (first && !isStranger(userId)) {
            clubsim::structs::structUserBriefBase user;
            user.__set_Id(userId);
            user.__set_Name(first->ClientInfo.UserName);
            user.__set_Profile(first->ClientInfo.Profile);
            createmoshengtouxiang(user);
            strangerIds.push_back(userId);
        }
        MessageView& view = viewOf(userId);
        view.held = held.second;
        createhaoyouright(userId);
        resetLayout(userId);
        layOutHeld(userId);
    }
    // The list's inner height follows its rows as they are added (createmoshengtouxiang), so
    // a user without a row of his own leaves no empty band above them.
    initxiaoxi(0);
}

// Adds one stranger below those already listed. While there is room the row hangs under the
// others, measured from the list's top. Callers test isStranger first and add the id to
// strangerIds afterwards; that pairing is what keeps a person from being listed twice.
void MenuChat::createmoshengtouxiang(const clubsim::structs::structUserBriefBase& user) {
    engine::ui::ScrollView* list = peopleList(3);
    if (!list) return;
    const auto& rows = list->getInnerContainer()->getChildren();
    // Counted before the new row joins, so it is also the new row's index from the top.
    const size_t a = rows.size();
    engine::Vec2 at(0, kStrangersListHeight - kPeopleRowHeight * float(a + 1));
    if (a >= size_t(kRowsBeforeGrowing)) {
        // The list is full: the new row takes the bottom place at 0, every earlier row moves up by
        // one row height to make room, and the container grows to a + 1 rows. The jump then brings
        // the new row into view.
        at = engine::Vec2(0, 0);
        for (engine::Node* row : rows) row->setPositionY(row->getPositionY() + kPeopleRowHeight);
        list->setInnerContainerSize(engine::Size(kPeopleListWidth, kPeopleRowHeight * float(a + 1)));
        list->jumpToBottom();
    }
    createhaoyouleft(user, at, peopleFocus(3), false, 0);
}

void MenuChat::setBadge(engine::Node* row, int count) {
    auto* badge = seek<engine::Node>(row, "msgcount");
    if (!badge) return;
    // At zero the badge is hidden and its number left as it was; the next positive count rewrites
    // it.
    badge->setVisible(count >= 1);
    if (count >= 1) setText(badge, "Num", QuorvelLib::i2string(count));
}

// Builds one row of either people list. The user id goes into the tags of both buttons, where the
// touch handlers read it, and its decimal form is the name under which the talk button is
// registered for the remote. SetSiLiaoID relies on that name to find the row again.
void MenuChat::createhaoyouleft(const clubsim::structs::structUserBriefBase& user, const engine::Vec2& at,
                                ChatListFocus* focus, bool withOnlineMarks, int rowTag) {
    engine::ui::ScrollView* list = focus ? focus->scrollView : nullptr;
    if (!list) return;
    engine::Node* row = engine::LayoutLoader::createNode(kRowLayout);
    if (!row) return;
    // The first name and picture seen for a user are kept; later rows for the same id do not
    // replace them. openAvatarPopup reads both from here.
    if (!profileById.count(user.Id)) {
        profileById[user.Id] = user.Profile;
        nameById[user.Id] = user.Name;
    }
    data()->setWebimageAvatar(user.Profile, seek<engine::Node>(row, "avatar"));
    setText(row, "name", user.Name);
    setBadge(row, chat()->getmsgcount(user.Id));
    if (auto* talk = seek<engine::ui::Button>(row, "btnSiLiao")) {
        talk->setTag(user.Id);
        // Lets the touch through to the list as well, so a drag that starts on the button still
        // scrolls.
        talk->setSwallowTouches(false);
        talk->addTouchEventListener(
            [this](engine::Ref* sender, TouchEventType type) { onSiLiao(sender, type); });
        focus->registersimplebutton(QuorvelLib::i2string(user.Id).c_str(), talk, kFocusOrigin);
        // Buttons of both lists are collected here, so clearing the highlight reaches the friend
        // and the stranger rows alike.
        rowButtons.push_back(talk);
    }
    if (auto* avatar = seek<engine::ui::Button>(row, "Button_TouXiang")) {
        avatar->setTag(user.Id);
        avatar->setSwallowTouches(false);
        avatar->addTouchEventListener(
            [this](engine::Ref* sender, TouchEventType type) { TouxiangInfoLeft(sender, type); });
    }
    // Exactly one of the two marks shows for a friend. Strangers are created with withOnlineMarks
    // false, which hides both, as their online state is not known here.
    showNode(row, "zaixian", withOnlineMarks && user.IsOnline != 0);
    showNode(row, "lixian", withOnlineMarks && user.IsOnline == 0);
    row->setTag(rowTag);
    row->setPosition(at);
    list->addChild(row);
}

// Opens the private conversation of the pressed row. The target is remembered for onSend, the row
// alone stays highlighted, and the focus ends in the text field so that the player can type at
// once.
void MenuChat::onSiLiao(engine::Ref* sender, TouchEventType type) {
    if (type != TouchEventType::Ended) return;
    QuorvelLib::SoundUtils::playSfx(QuorvelLib::kSoundMenuClick);
    auto* button = dynamic_cast<engine::ui::Button*>(sender);
    if (!button) return;
    const int userId = button->getTag();
    privateTargetId = userId;
    for (engine::ui::Button* other : rowButtons) other->setHighlighted(false);
    button->setHighlighted(true);
    createhaoyouright(userId);
    createhaoyourightmsg(userId);
    // Cleared before showmsgcount, otherwise the tab total would still include the messages now on
    // screen. The row's own badge is not touched by showmsgcount and is hidden separately.
    chat()->setmsgcount(userId, 0);
    showmsgcount();
    if (button->getParent()) showNode(button->getParent(), "msgcount", false);
    activateMain();
    // Tells onBack to return to the people list first instead of leaving the screen.
    inputFocused = true;
    mainFocus.setkeybyname("inputtext");
}

// Shows the conversation with one user, creating its message view on first use by copying the
// right_grid of the current tab's page. The tab must therefore be set before the call. If the page
// or its model is missing the conversation stays without a view, but it still becomes the current
// one.
void MenuChat::createhaoyouright(int userId) {
    MessageView& entry = viewOf(userId);
    if (!entry.view) {
        engine::Node* page = (currentTab >= 0 && currentTab < 4) ? pages[currentTab] : nullptr;
        auto* model = seek<engine::ui::ScrollView>(page, "right_grid");
        if (model && model->getParent()) {
            auto* copy = dynamic_cast<engine::ui::ScrollView*>(model->clone());
            if (copy) {
                // The copy gets a name of its own so that right_grid keeps meaning the model when
                // the next conversation is made.
                copy->setName(QuorvelLib::string_format("right_grid_%d", userId));
                model->getParent()->addChild(copy);
                bindView(userId, copy);
            }
        }
    }
    // Views under keys above 0 are hidden so that conversations do not overlap. The world view,
    // key 0, is left alone; its page is switched by initxiaoxi.
    for (auto& view : views)
        if (view.first > 0 && view.second.view) view.second.view->setVisible(false);
    // From here currentListKey is a user id while currentTab stays 1 or 3. Incoming messages from
    // this user now count as read, and onUpdate refreshes this view.
    currentListKey = userId;
    if (entry.view) entry.view->setVisible(true);
}

// Opens a conversation from outside the lists, with the user's details given by the caller. A
// stranger who has no row yet gets one first; profile and name are used only in that case.
void MenuChat::SetSiLiaoID(bool isFriendUser, int userId, const std::string& profile,
                           const std::string& name) {
    auto highlight = [this, userId] {
        for (engine::ui::Button* button : rowButtons) button->setHighlighted(button->getTag() == userId);
    };
    highlight();
    privateTargetId = userId;
    if (isFriendUser) {
        initxiaoxi(1);
    } else {
        initxiaoxi(3);
        if (!isStranger(userId)) {
            clubsim::structs::structUserBriefBase user;
            user.__set_Id(userId);
            user.__set_Name(name);
            user.__set_Profile(profile);
            createmoshengtouxiang(user);
            strangerIds.push_back(userId);
        }
    }
    // Repeated because the row may have been created only just now, after the first pass over
    // rowButtons.
    highlight();
    createhaoyouright(userId);
    // The list is activated briefly to put its key on this user's row, so that coming back from
    // the text field finds the right person. The main state takes over again straight after.
    if (ChatListFocus* list = peopleFocus(currentTab)) {
        list->activate(this, kFocusOrigin);
        list->setkeybyname(QuorvelLib::i2string(userId));
    }
    activateMain();
    inputFocused = true;
    mainFocus.setkeybyname("inputtext");
}

void MenuChat::TouxiangInfoLeft(engine::Ref* sender, TouchEventType type) {
    if (type != TouchEventType::Ended) return;
    QuorvelLib::SoundUtils::playSfx(QuorvelLib::kSoundMenuClick);
    openAvatarPopup(tagOf(sender));
}

void MenuChat::TouxiangInfo(engine::Ref* sender, TouchEventType type) {
    if (type != TouchEventType::Ended) return;
    QuorvelLib::SoundUtils::playSfx(QuorvelLib::kSoundMenuClick);
    // Keys 1 and 3 mean a people tab with no conversation opened, so there is no message whose
    // avatar could be meant.
    if (currentListKey == 1 || currentListKey == 3) return;
    openAvatarPopup(tagOf(sender));
}

void MenuChat::openAvatarPopup(int userId) {
    // The popup is for people who are not friends; a press on a friend's avatar does nothing.
    if (isFriend(userId)) return;
    const bool blocked = isBlacklisted(userId);
    // count is tested before indexing because the index operator would insert an empty entry, and
    // createhaoyouleft would then take the user as known and never store the real name. An unknown
    // user opens with empty texts.
    const std::string name = nameById.count(userId) ? nameById[userId] : std::string();
    const std::string profile = profileById.count(userId) ? profileById[userId] : std::string();
    openAvatar(userId, name, profile, blocked);
}

void MenuChat::openPrivacyPanel() {
    QuorvelLib::pushScreen<MenuChatPingBi>();
}

void MenuChat::openAvatar(int userId, const std::string& name, const std::string& profile, bool blocked) {
    QuorvelLib::pushScreen<MenuChatTouXiang>([&](MenuChatTouXiang* popup) {
        popup->setID(userId);
        popup->setInfoName(name);
        popup->setTouXiang(profile);
        popup->setIsFriend(false);
        popup->setParentChat(this);
        popup->setHeiMingDan(blocked ? 1 : 0);
        popup->setIsFriend(isFriend(userId));
    });
}

// --- Keys -------------------------------------------------------------------------------------

bool MenuChat::focusOnTab() const {
    const std::string& name = mainFocus.getCurName();
    for (const char* tab : kTabNames)
        if (name == tab) return true;
    return false;
}

ChatListFocus* MenuChat::currentListFocus() {
    // On the people tabs the remote moves through the list of people even while a conversation is
    // open. On the others it moves through the message view under the current key, and null means
    // there is nothing to move through.
    if (currentTab == 1 || currentTab == 3) return peopleFocus(currentTab);
    auto found = views.find(currentListKey);
    return found == views.end() ? nullptr : found->second.focus.get();
}

KeyMgrState* MenuChat::currentListState() {
    return currentListFocus();
}

void MenuChat::activateMain() {
    mainFocus.activate(this, kFocusOrigin);
}

// Moves the focus one level up: from the bottom controls to the list, from the list to the current
// tab's button, and no further. While the emoticon panel has the focus, nothing moves.
void MenuChat::chatUp() {
    KeyMgrState* active = getState();
    if (active == &emoticonFocus) return;
    const char* tab = kTabNames[std::max(0, std::min(3, currentTab))];
    if (active && active != &mainFocus) {
        activateMain();
        mainFocus.setkeybyname(tab);
        return;
    }
    if (focusOnTab()) return;
    // The tab is chosen before the list is tried, so with an empty list the focus skips it and
    // stands on the tab.
    mainFocus.setkeybyname(tab);
    ChatListFocus* list = currentListFocus();
    if (list && !list->getButtons().empty()) list->activate(this, kFocusOrigin);
}

// The way back down: from a tab to the list, and from the list to the main controls. With an empty
// list the focus goes straight from the tab to Button_PingBi.
void MenuChat::chatDown() {
    KeyMgrState* active = getState();
    if (active == &emoticonFocus) return;
    if (active && active != &mainFocus) {
        activateMain();
        return;
    }
    if (!focusOnTab()) return;
    mainFocus.setkeybyname("Button_PingBi");
    ChatListFocus* list = currentListFocus();
    if (list && !list->getButtons().empty()) list->activate(this, kFocusOrigin);
}

void MenuChat::up() {
    chatUp();
}

void MenuChat::down() {
    chatDown();
}

void MenuChat::left() {
    MenuCommon::left();
}

void MenuChat::right() {
    MenuCommon::right();
}

// Undoes one step per press, trying them in order: leave the text field for the people list, close
// the emoticon panel, leave the screen. The keyboard is detached in the last two cases.
void MenuChat::onBack(engine::Ref* sender, TouchEventType type) {
    if (type != TouchEventType::Ended) return;
    QuorvelLib::SoundUtils::playSfx(QuorvelLib::kSoundExit);
    if (inputFocused && (currentTab == 1 || currentTab == 3)) {
        if (ChatListFocus* list = peopleFocus(currentTab)) list->activate(this, kFocusOrigin);
        inputFocused = false;
        return;
    }
    if (input) input->detachWithIME();
    if (!emoticonPanel || !emoticonPanel->isVisible()) {
        QuorvelLib::Director::popScene();
        // Nothing of the screen is touched after the pop.
        return;
    }
    toggleEmoticons();
}

// --- Sending ----------------------------------------------------------------------------------

std::string MenuChat::getTime() const {
    std::time_t at = std::time_t(QuorvelLib::now());
    // localtime_r fills this local struct, so the result does not depend on the buffer localtime
    // shares between callers.
    std::tm local{};
    localtime_r(&at, &local);
    return QuorvelLib::string_format("%d-%d-%d:%d", local.tm_mon + 1, local.tm_mday, local.tm_hour,
                                     local.tm_min);
}

// Sends the typed text to the world or to the chosen person. The checks run in a fixed order and
// the first that fails shows its message and ends the call, with the text and the countdown left
// untouched, so the player can correct the cause and press again.
void MenuChat::onSend(engine::Ref* sender, TouchEventType type) {
    if (type != TouchEventType::Ended) return;
    QuorvelLib::SoundUtils::playSfx(QuorvelLib::kSoundMenuClick);
    const bool isPrivate = currentTab == 1 || currentTab == 3;
    std::string text = input ? input->getString() : std::string();
    if (isMuted) return showOk(kMutedText);
    if (coolDownLeft >= 1) return showOk(kTooOftenText);
    if (isPrivate && privateTargetId == 0) return showOk(kChooseFriendText);
    if (text.empty()) return showOk(kEmptyText);
    // The block list is that of the last answer, which is why it is requested again every few
    // sends further down.
    if (isPrivate && isBlacklisted(privateTargetId)) return showOk(kBlockedText);
    if (currentTab == 3 && isStrangerChatForbidden) return showOk(kStrangersForbiddenText);
    // The connection drops a send while it is down or reconnecting: keep the text and the
    // send allowance rather than pretend it went.
    if (!chat()->isConnected()) return showOk(kChatDownText);
    if (chat()->isinpingbici(text)) showRiseUpMsg(kSensitiveText, RiseUpMsgType_Text, false);

    // The label must be the one for this kind of message, as the height put into ExtParam0 depends
    // on its wrap width.
    engine::Label* measure = measuringLabel(isPrivate);
    measure->setString(text);
    clubsim::structs::ChatRequest record;
    record.__set_ReqType(clubsim::structs::REQ_TYPE::REQ_MESSAGE);
    record.__set_Message(text);
    record.__set_MessageType(isPrivate         ? clubsim::structs::MSG_TYPE::MT_FRIEND
                             : currentTab == 2 ? clubsim::structs::MSG_TYPE::MT_UNION
                                               : clubsim::structs::MSG_TYPE::MT_GLOBAL);
    record.__set_FriendId(isPrivate ? privateTargetId : 0);
    // Time and text height joined by a comma. A text 48 high sent at 9:07 on the 5th of March
    // gives "3-5-9:7,48.000000".
    record.__set_ExtParam0(getTime() + "," +
                           QuorvelLib::string_format("%f", double(measure->getContentSize().height)));
    chat()->sendRequest(record);

    if (input) input->setString("");
    // Started only after the request was handed over, so a refused send costs no waiting time.
    coolDownLeft = coolDownLength;
    showSendTitle();
    // The counter is tested before it is raised. With a limit of 5, five sends bring it from 0 to
    // 5 and the sixth asks for the block list and starts over.
    if (sendCount >= kSendsBeforeBlackList) {
        getheimingdan();
        sendCount = 0;
    } else {
        ++sendCount;
    }
}

void MenuChat::showSendTitle() {
    if (!sendButton) return;
    sendButton->setTitleText(QuorvelLib::i2string(coolDownLeft));
}

void MenuChat::DaoJiShi(float) {
    // Ticks once a second. After a send with 3 seconds to wait the button reads 3, 2, 1, 0, and
    // the tick after that restores its title. onSend accepts text again as soon as the value is
    // below 1, so already while 0 is shown.
    if (coolDownLeft <= 0) {
        if (sendButton) sendButton->setTitleText(kSendTitle);
        return;
    }
    --coolDownLeft;
    showSendTitle();
}

void MenuChat::onBiaoQing(engine::Ref* sender, TouchEventType type) {
    if (type != TouchEventType::Ended) return;
    QuorvelLib::SoundUtils::playSfx(QuorvelLib::kSoundMenuClick);
    toggleEmoticons();
}

// Opens or closes the emoticon panel and hands the remote's focus over with it: to the emoticons
// on opening, back to the main controls on closing. Without the hand-back chatUp and chatDown
// would go on ignoring the keys.
void MenuChat::toggleEmoticons() {
    if (!emoticonButton || !emoticonPanel) return;
    if (emoticonButton->getTag() < 1) {
        emoticonPanel->setVisible(true);
        emoticonButton->setTag(1);
        // The buttons are made on the first opening and kept. The focus state's own list serves as
        // the mark that they exist, so nothing else should be registered in it beforehand.
        if (emoticonFocus.getButtons().empty()) {
            for (int i = 1; i <= kEmoticons; ++i) {
                const std::string& picture = emoticonPictures[QuorvelLib::i2string(i)];
                auto* button = engine::ui::Button::create(picture, picture, picture);
                button->setTag(i);
                button->addTouchEventListener(
                    [this](engine::Ref* sender, TouchEventType type) { onBiaoQingSelect(sender, type); });
                emoticonFocus.registersimplebutton(QuorvelLib::string_format("biaoqing%d", i).c_str(), button,
                                                   kEmoticonOrigin);
                // Eight to a row, 62 apart, with rows 55 apart going down. Emoticon 1 stands at
                // (35, 196), 8 at (469, 196), and 9 begins the second row at (35, 141).
                button->setPosition(engine::Vec2(35.0f + 62.0f * float((i - 1) % 8),
                                                 251.0f - 55.0f * float((i - 1) / 8 + 1)));
                emoticonPanel->addChild(button);
            }
        }
        emoticonFocus.activate(this, kFocusOrigin);
        return;
    }
    emoticonPanel->setVisible(false);
    emoticonButton->setTag(0);
    activateMain();
}

void MenuChat::onBiaoQingSelect(engine::Ref* sender, TouchEventType type) {
    if (type != TouchEventType::Ended) return;
    QuorvelLib::SoundUtils::playSfx(QuorvelLib::kSoundExit);
    // Emoticon 5 is appended as "#5#" at the end of the text, so an emoticon travels as plain
    // characters in the message. The panel closes after each choice.
    if (input) input->setString(input->getString() + QuorvelLib::string_format("#%d#", tagOf(sender)));
    toggleEmoticons();
}

// --- Incoming ---------------------------------------------------------------------------------

bool MenuChat::isFriend(int userId) const {
    return std::any_of(friends.begin(), friends.end(),
                       [userId](const auto& user) { return user.Id == userId; });
}

bool MenuChat::isBlacklisted(int userId) const {
    return std::any_of(blackList.begin(), blackList.end(),
                       [userId](const auto& user) { return user.Id == userId; });
}

bool MenuChat::isStranger(int userId) const {
    return std::find(strangerIds.begin(), strangerIds.end(), userId) != strangerIds.end();
}

// Takes a delivered message and queues it in the fresh list of its conversation; no row is drawn
// here. The unread counts are never raised here either: the method clears the one for the open
// conversation or redraws the totals.
void MenuChat::onChatMessage(clubsim::structs::ChatRequest& request, clubsim::structs::AMessage* message) {
    if (!message || request.ReqType != clubsim::structs::REQ_TYPE::REQ_MESSAGE) return;
    switch (request.MessageType) {
        case clubsim::structs::MSG_TYPE::MT_GLOBAL:
        case clubsim::structs::MSG_TYPE::MT_UNION: {
            const int key = request.MessageType == clubsim::structs::MSG_TYPE::MT_GLOBAL
                                ? TcpClientManager::kWorldKey
                                : TcpClientManager::kUnionKey;
            viewOf(key).fresh.push_back(*message);
            if (currentListKey == key)
                chat()->setmsgcount(key, 0);
            else
                showmsgcount();
            break;
        }
        case clubsim::structs::MSG_TYPE::MT_FRIEND: {
            const int sender = request.ClientInfo.UserId;
            // The conversation is filed under the other person, whichever way the message went.
            // With own id 7, a message from 12 to 7 and one from 7 to 12 both belong to partner
            // 12.
            const int partner = request.FriendId == ownUserId ? sender : request.FriendId;
            // Both tests come before any count or row is touched. The strangers switch does not
            // affect friends, while a block applies to anybody.
            if (isBlacklisted(partner)) return;
            if (!isFriend(partner) && isStrangerChatForbidden) return;
            if (partner == currentListKey)
                chat()->setmsgcount(partner, 0);
            else
                showmsgcount();
            // A row is made only when the other side wrote, because name and picture come from the
            // sender's ClientInfo; for the player's own message that would be the player.
            // isStranger keeps a second message from adding a second row.
            if (!isFriend(partner) && sender != ownUserId && !isStranger(sender)) {
                engine::log("create mosheng id %d", sender);
                clubsim::structs::structUserBriefBase user;
                user.__set_Id(sender);
                user.__set_Name(request.ClientInfo.UserName);
                user.__set_Profile(request.ClientInfo.Profile);
                createmoshengtouxiang(user);
                strangerIds.push_back(sender);
            }
            viewOf(partner).fresh.push_back(*message);
            break;
        }
        default:
            break;
    }
}

// Files the message under the same partner as onChatMessage does, so it appears in the
// conversation it concerns. The block list and the strangers switch are not consulted.
void MenuChat::onChatError(clubsim::structs::ChatRequest& request, clubsim::structs::AMessage* message) {
    if (!message) return;
    const int partner = request.FriendId == ownUserId ? request.ClientInfo.UserId : request.FriendId;
    if (partner == currentListKey)
        chat()->setmsgcount(partner, 0);
    else
        showmsgcount();
    viewOf(partner).fresh.push_back(*message);
}

// --- Answers ----------------------------------------------------------------------------------

void MenuChat::getheimingdan() {
    clubsim::transport::getBlackList::Request request;
    request.__set_ClientInfo(data()->makeClientInfo());
    request.__set_UserId(ownUserId);
    sendBinaryRequestone(kBlackListCode, &request, nullptr);
    showWebHint();
}

void MenuChat::onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response) {
    // The base class sees every response first, failed ones too. Only successful ones go on,
    // sorted by the code that was given when the request was sent.
    MenuCommon::onHttpRequestCompleted(client, response);
    if (!response->isSucceed()) return;
    switch (requestCode(response)) {
        case kFriendsCode:
            onFriendsAnswer(response);
            break;
        case kBlackListCode:
            onBlackListAnswer(response);
            break;
        default:
            break;
    }
}

void MenuChat::onFriendsAnswer(engine::HttpResponse* response) {
    // Taken down before the answer is read, so an answer that takeAnswer rejects does not leave
    // the hint standing.
    hideWebHint();
    clubsim::transport::getFriends::Response answer;
    if (!takeAnswer(response, answer)) return;
    friends = answer.Friends;
    engine::ui::ScrollView* list = peopleList(1);
    if (!list) return;
    const auto& rows = list->getInnerContainer()->getChildren();
    int online = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        // Rows are found by the index that createhaoyouleft set as their tag, not by their place
        // among the children. A row beyond the end of the new list keeps its old marks and is not
        // counted as online.
        engine::Node* row = list->getInnerContainer()->getChildByTag(int(i));
        if (!row || i >= friends.size()) continue;
        auto* talk = seek<engine::ui::Button>(row, "btnSiLiao", Seek::Optional);
        if (talk) setBadge(row, chat()->getmsgcount(talk->getTag()));
        const bool isOnline = friends[i].IsOnline != 0;
        showNode(row, "zaixian", isOnline);
        showNode(row, "lixian", !isOnline);
        if (isOnline) ++online;
    }
    setText(pages[1], "Text_renshu", QuorvelLib::string_format("%d/%d", online, int(rows.size())));
}

void MenuChat::onBlackListAnswer(engine::HttpResponse* response) {
    hideWebHint();
    clubsim::transport::getBlackList::Response answer;
    // A rejected answer leaves the previous mute state, switch and block list in force.
    if (!takeAnswer(response, answer)) return;
    isMuted = answer.IsBlack != 0;
    // This one comes from the saved settings, not from the answer, and has to be read before
    // sendBlockList passes it on.
    isStrangerChatForbidden = strangersForbiddenSetting();
    blackList = answer.BlackList;
    ChatListFrames::sendBlockList(isStrangerChatForbidden, answer);
}

}  // namespace tq
