#pragma once
// The chat screen: four channel tabs (world, friends, guild, strangers), on the friends and
// strangers tabs a people list on the left and one conversation view per person on the right,
// on the world tab the world view; below them the text input with the emoticon panel, the send
// button that also counts the send cool-down down, and the privacy button. The main menu opens
// it after its friend-list answer and hands the list over with setFriendList before onInit.
// While it lives it is the chat connection's listener.
//
// Layout "res/uis/ccbChat.csb": tab buttons "worldbtn", "friendbtn", "unionbtn",
// "moshengfriendbtn"; pages "n0" (world view) .. "n3"; "n1" and "n3" hold "left_grid" (people
// list, 287 wide) and "right_grid" (the conversation view template, cloned per person), "n1"
// also "Text_renshu"; "msg_count" with "0count" .. "3count"; "biaoqingbtn", "biaoqingbg",
// "Button_PingBi", "sendbtn", "inputtext". People rows "res/uis/ctrls/CtrlChatItem.csb":
// "avatar", "name", "msgcount" ("Num"), "btnSiLiao", "Button_TouXiang", "zaixian", "lixian".
//
// Message views lay rows out from the top of an empty view downwards; once a view is full it
// grows and the newest row sits at its bottom. Rows are built as they come into view through
// the shared lazy list; messages that arrive while their view is on screen are built at once.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "chatMessage_types.h"
#include "framework/TextManager.h"
#include "getBlackList_types.h"
#include "net/ChatResponceDelegate.h"
#include "ui/LazyList.h"
#include "ui/MenuCommon.h"
#include "ui/ScreenOf.h"
#include "ui/ScreenRoles.h"
#include "ui/focus/keyControl_MenuSigninReward.h"
#include "ui/focus/keyControl_gezi.h"
#include "userBriefInfo_types.h"

namespace engine {
class Label;
class Node;
namespace ui {
class Button;
class ScrollView;
class Text;
class TextField;
}  // namespace ui
}  // namespace engine

namespace tq {

class MenuChat;

// A state the chat screen switches to and back: the first switch binds it (focus on its first
// entry), later ones make it active again where its focus was.
template <class Base>
class ChatSwitchableState : public Base {
public:
    void activate(KeyMgr* manager, const engine::Vec2& origin) {
        if (!bound_) {
            bound_ = true;
            Base::initex(manager, origin);
        } else {
            this->installIn(manager);
        }
    }
    bool isBound() const { return bound_; }
    void shutdown() override {
        bound_ = false;
        Base::shutdown();
    }

private:
    bool bound_ = false;
};

// The focus state of a people list or a message view.
using ChatListFocus = ChatSwitchableState<keyControl_MenuSigninReward>;

// The chat screen's main focus state: tabs, the input row and the privacy button by position.
// Every move first clears the screen's input flag; up and down are the screen's own.
class keyControl_gezi_MenuChat : public ChatSwitchableState<keyControl_gezi> {
public:
    explicit keyControl_gezi_MenuChat(MenuChat* screen) : screen_(screen) {}
    int left() override;
    int right() override;
    int up() override;
    int down() override;

private:
    MenuChat* screen_;
};

// The emoticon panel's grid.
class keyControl_gezi_BiaoQing : public ChatSwitchableState<keyControl_gezi> {};

class MenuChat : public MenuCommon,
                 public ChatResponceDelegate,
                 public ChatEntry,
                 public ScreenOf<ScreenType::MenuChat> {
public:
    static constexpr const char* kLayout = "res/uis/ccbChat.csb";
    static constexpr const char* kRowLayout = "res/uis/ctrls/CtrlChatItem.csb";
    static constexpr const char* kEmoticonFormat = "res/images/biaoqing/%d.png";
    static constexpr int kEmoticons = 30;
    static constexpr int kFriendsCode = 45;
    static constexpr int kBlackListCode = 179;
    // People lists.
    static constexpr float kPeopleRowHeight = 72.0f;
    static constexpr float kPeopleListWidth = 287.0f;
    static constexpr float kFriendsListHeight = 543.0f;
    static constexpr float kStrangersListHeight = 576.0f;
    static constexpr int kRowsBeforeGrowing = 8;
    // Message views.
    static constexpr float kViewHeight = 578.0f;
    static constexpr float kInnerWidth = 802.0f;
    static constexpr float kPublicRowWidth = 802.0f;
    static constexpr float kPrivateRowWidth = 543.0f;
    static constexpr float kPublicWrap = 730.0f;
    static constexpr float kPrivateWrap = 450.0f;
    static constexpr float kFontSize = 20.0f;
    static constexpr int kCoolDownLength = 10;
    static constexpr int kSendsBeforeBlackList = 10;
    // The idle title of the send button.
    static constexpr QuorvelLib::FixedText kSendTitle{"发送"};

    // The texts of the send checks and of the incoming filters.
    static constexpr QuorvelLib::FixedText kMutedText{"你已经被管理员禁言！请文明发言"};
    static constexpr QuorvelLib::FixedText kTooOftenText{"请不要过于频繁发送消息!"};
    static constexpr QuorvelLib::FixedText kChooseFriendText{"请选择好友进行发送!"};
    static constexpr QuorvelLib::FixedText kEmptyText{"请输入发送的消息!"};
    static constexpr QuorvelLib::FixedText kBlockedText{"你将对方已拉黑,无法发送消息!"};
    static constexpr QuorvelLib::FixedText kStrangersForbiddenText{"你已禁止陌生人私聊,无法和陌生人发消息!"};
    static constexpr QuorvelLib::FixedText kSensitiveText{"您的发言包含敏感字!"};
    static constexpr QuorvelLib::FixedText kNotOpenText{"暂未开放!"};
    static constexpr QuorvelLib::FixedText kChatDownText{"聊天服务器未连接,请稍后再试!"};

    // One emoticon of a shown text: its code, the length of the code as typed, and the byte
    // where its placeholder starts in the shown text.
    struct Emoticon {
        int code = 0;
        int typedLength = 0;
        size_t start = 0;
    };

    // The per-list layout and rows of a message view.
    struct MessageView {
        engine::ui::ScrollView* view = nullptr;
        std::unique_ptr<ChatListFocus> focus;
        std::vector<clubsim::structs::AMessage> held;
        std::vector<clubsim::structs::AMessage> fresh;
        LazyList rows;
        float freeSpace = kViewHeight;
        float contentHeight = 0.0f;
    };

    MenuChat();
    ~MenuChat() override;

    // The opener's friend list, before onInit.
    void setFriendList(const std::vector<clubsim::structs::structUserBriefBase>& list) override {
        friends = list;
    }

    bool onInit() override;
    void onEnterExt() override;
    void onUpdate(float dt) override;
    void onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response) override;
    void onBack(engine::Ref* sender, engine::ui::TouchEventType type) override;

    // The chat connection's listener.
    void onChatMessage(clubsim::structs::ChatRequest& request, clubsim::structs::AMessage* message) override;
    void onChatError(clubsim::structs::ChatRequest& request, clubsim::structs::AMessage* message) override;

    // Remote keys that the focus states pass on.
    void up() override;
    void down() override;
    void left() override;
    void right() override;

    // Tabs and lists.
    void initxiaoxi(int tab);
    void showmsgcount();
    void createhaoyouleftright();
    void setmoshengreninfo();
    void createhaoyouleft(const clubsim::structs::structUserBriefBase& user, const engine::Vec2& at,
                          ChatListFocus* focus, bool withOnlineMarks, int rowTag);
    void createmoshengtouxiang(const clubsim::structs::structUserBriefBase& user);
    void createhaoyouright(int userId);
    void SetSiLiaoID(bool isFriend, int userId, const std::string& profile, const std::string& name);
    void getheimingdan();

    // Message views.
    float realsetinfo(int key, const clubsim::structs::AMessage& message);
    void refreshMessageList();
    void dongtaicreatedata();
    void createhaoyourightmsg(int userId);
    // Text with emoticon codes replaced by five-space placeholders, and the placeholders.
    static std::string replacebiaoqing(const std::string& text, std::vector<Emoticon>* emoticons);
    // The width of a label's laid-out letters; 0 without letters.
    static float letterSpan(const engine::Label* label);
    // Time stamp of a send: month-day-hour:minute, without leading zeros.
    std::string getTime() const;

    // Sending.
    void DaoJiShi(float dt);

    // What the tests read.
    int getCurrentTab() const { return currentTab; }
    int getCurrentListKey() const { return currentListKey; }
    int getPrivateTargetId() const { return privateTargetId; }
    bool isInputFocused() const { return inputFocused; }
    bool getIsMuted() const { return isMuted; }
    bool getIsStrangerChatForbidden() const { return isStrangerChatForbidden; }
    int getSendCount() const { return sendCount; }
    int getCoolDownLeft() const { return coolDownLeft; }
    const std::vector<clubsim::structs::structUserBriefBase>& getFriends() const { return friends; }
    const std::vector<clubsim::structs::structBlackBrief>& getBlackList() const { return blackList; }
    const std::vector<int>& getStrangerIds() const { return strangerIds; }
    const std::map<int, std::string>& getNameById() const { return nameById; }
    const std::map<int, std::string>& getProfileById() const { return profileById; }
    MessageView* messageView(int key);
    engine::ui::ScrollView* peopleList(int key) const;
    ChatListFocus* peopleFocus(int key);
    keyControl_gezi_MenuChat& getMainFocus() { return mainFocus; }
    keyControl_gezi_BiaoQing& getEmoticonFocus() { return emoticonFocus; }
    engine::Label* measuringLabel(bool isPrivate) const { return isPrivate ? privateMeasure : publicMeasure; }

    friend class keyControl_gezi_MenuChat;

private:
    void initbutton();
    void onTab(engine::Ref* sender, engine::ui::TouchEventType type);
    void onWorld();
    void onFriend();
    void onUnion();
    void onMoShengRen();
    void onSiLiao(engine::Ref* sender, engine::ui::TouchEventType type);
    void onPingBi(engine::Ref* sender, engine::ui::TouchEventType type);
    void TouxiangInfoLeft(engine::Ref* sender, engine::ui::TouchEventType type);
    void TouxiangInfo(engine::Ref* sender, engine::ui::TouchEventType type);
    void onBiaoQing(engine::Ref* sender, engine::ui::TouchEventType type);
    void onBiaoQingSelect(engine::Ref* sender, engine::ui::TouchEventType type);
    void onSend(engine::Ref* sender, engine::ui::TouchEventType type);
    void toggleEmoticons();
    void openAvatarPopup(int userId);
    void openPrivacyPanel();
    void openAvatar(int userId, const std::string& name, const std::string& profile, bool blocked);
    void onFriendsAnswer(engine::HttpResponse* response);
    void onBlackListAnswer(engine::HttpResponse* response);

    // Keys and focus.
    void chatUp();
    void chatDown();
    bool focusOnTab() const;
    KeyMgrState* currentListState();
    ChatListFocus* currentListFocus();
    void activateMain();

    // Views.
    MessageView& viewOf(int key);
    void bindView(int key, engine::ui::ScrollView* view);
    void resetLayout(int key);
    void layOutHeld(int key);
    void buildPending(int key, const JiLvinfo& row);
    void drawFresh(int key, bool isPublic);
    engine::Node* addmemessage(const clubsim::structs::AMessage& message, engine::ui::ScrollView* view,
                               float y, bool isPublic);
    engine::Node* addothermessage(const clubsim::structs::AMessage& message, ChatListFocus* focus,
                                  engine::ui::ScrollView* view, float y, bool isPublic);
    void addbiaoqing(engine::Label* label, const std::vector<Emoticon>& emoticons);
    void rememberSender(const clubsim::structs::structClienInfo& sender);
    engine::Label* makeTextLabel(const std::string& text, float wrap);

    bool isFriend(int userId) const;
    bool isBlacklisted(int userId) const;
    bool isStranger(int userId) const;
    void setBadge(engine::Node* row, int count);
    void showSendTitle();

    std::vector<clubsim::structs::structUserBriefBase> friends;
    std::vector<clubsim::structs::structBlackBrief> blackList;
    int ownUserId = 0;
    int currentTab = 0;
    int currentListKey = 0;
    int privateTargetId = 0;
    bool isMuted = false;
    bool isStrangerChatForbidden = false;
    bool inputFocused = false;
    int sendCount = 0;
    int coolDownLeft = 0;
    int coolDownLength = kCoolDownLength;
    std::map<int, std::string> profileById;
    std::map<int, std::string> nameById;
    std::vector<int> strangerIds;
    std::vector<engine::ui::Button*> rowButtons;
    std::map<int, engine::ui::ScrollView*> peopleViews;
    std::map<int, std::unique_ptr<ChatListFocus>> peopleLists;
    std::map<int, MessageView> views;
    std::map<int, std::string> assets;
    std::map<std::string, std::string> emoticonPictures;
    keyControl_gezi_MenuChat mainFocus;
    keyControl_gezi_BiaoQing emoticonFocus;
    engine::ui::Button* tabButtons[4] = {nullptr, nullptr, nullptr, nullptr};
    engine::Node* pages[4] = {nullptr, nullptr, nullptr, nullptr};
    engine::ui::Button* sendButton = nullptr;
    engine::ui::Button* emoticonButton = nullptr;
    engine::Node* emoticonPanel = nullptr;
    engine::ui::TextField* input = nullptr;
    engine::Label* publicMeasure = nullptr;
    engine::Label* privateMeasure = nullptr;
};

}  // namespace tq
