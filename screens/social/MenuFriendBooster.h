#pragma once
// The friends club of the hub's "haoyoujiuba": five tabs over the friends calling for help, the
// friends and guild mates, the friend requests, the recommended users or search results, and the
// user's boost slots. From it the user searches for clubs, asks them to be friends, answers
// requests, removes friends, boosts a friend who calls for help, calls for help, buys boost
// slots, opens another user's card and plays friendly matches. The hub hands over its two badge
// counts (FriendBoosterEntry) before onInit; a friendly match comes back to it (ScreenOf).
//
// Layout "res/uis/ccbFriendsClub.csb": tabs "btnHelps", "btnFriends", "btnRequests",
// "btnRCMFriends", "btnHelpSlot" with panels "l0" .. "l4"; "callHelp" (with "btnCallHelp" and
// "callHelpCost") and "nextHelp" (with "timeRemain"); "callHelpLimit", "boostLimit",
// "boostCount", "boostPower", "fightFriendLimit"; "edtSearch" and "onSearch"; the red dots
// "frcount" and "fchcount"; "ufList" and "gfList" with the sub-tabs "tabUser" and "tabUnion";
// the lists and their empty labels of the table in MenuFriendBooster.cpp.
//
// Lists 0, 1, 2, 3 and 5 are built lazily (rows 150 high in a 1010 x 500 view; more than three
// rows grow the list); the slot grid (list 4) too, two slots a row.
#include <map>
#include <vector>

#include "booster_types.h"
#include "ui/LazyList.h"
#include "ui/MenuCommon.h"
#include "ui/ScreenOf.h"
#include "ui/ScreenRoles.h"
#include "ui/focus/keyControl_MenuSigninReward.h"
#include "ui/focus/keyControl_gezi.h"
#include "userBriefInfo_types.h"

namespace engine {
class Node;
namespace ui {
class Button;
class ScrollView;
class Text;
class TextField;
}  // namespace ui
}  // namespace engine

namespace tq {

class MenuFriendBooster;

// A focus state the friends club switches to and away from: the first switch binds it (focus on
// its first entry), later ones make it active again where its focus was.
template <class Base>
class FriendsClubState : public Base {
public:
    void activate(KeyMgr* manager, const engine::Vec2& origin) {
        if (!bound_) {
            bound_ = true;
            Base::initex(manager, origin);
        } else {
            this->installIn(manager);
        }
    }
    void deactivate() { this->uninstall(); }
    // Where the pointer rests while the state has no entry to point at.
    void setPointerDefault(const engine::Vec2& at) { this->centerPos = at; }
    bool isBound() const { return bound_; }
    void shutdown() override {
        bound_ = false;
        Base::shutdown();
    }

private:
    bool bound_ = false;
};

// The search bar (the text field and its button); down leaves it for the recommended list.
class keyControl_TuiJian : public FriendsClubState<keyControl_gezi> {
public:
    explicit keyControl_TuiJian(MenuFriendBooster* screen) : screen_(screen) {}
    int down() override;

private:
    MenuFriendBooster* screen_;
};

// The focus state of one list's rows.
using FriendListFocus = FriendsClubState<keyControl_MenuSigninReward>;

class MenuFriendBooster : public MenuCommon,
                          public FriendBoosterEntry,
                          public ScreenOf<ScreenType::MenuFriendBooster> {
public:
    static constexpr const char* kLayout = "res/uis/ccbFriendsClub.csb";
    static constexpr const char* kHelpRowLayout = "res/uis/ctrls/CtrlFriendNeedHelpitem.csb";
    static constexpr const char* kFriendRowLayout = "res/uis/ctrls/CtrlFrienditem.csb";
    static constexpr const char* kRequestRowLayout = "res/uis/ctrls/CtrlFriendRequestitem.csb";
    static constexpr const char* kSearchRowLayout = "res/uis/ctrls/CtrlSearchFrienditem.csb";
    static constexpr const char* kSlotLayout = "res/uis/ctrls/CtrlBooster.csb";

    // The lists, by id.
    enum List {
        kHelpList = 0,
        kFriendList = 1,
        kRequestList = 2,
        kSearchList = 3,
        kSlotList = 4,
        kGuildList = 5
    };

    // Call codes.
    static constexpr int kMatchCode = 38;
    static constexpr int kSearchCode = 41;
    static constexpr int kAskFriendCode = 42;
    static constexpr int kAnswerRequestCode = 43;
    static constexpr int kRequestsCode = 44;
    static constexpr int kFriendsCode = 45;
    static constexpr int kCallHelpCode = 46;
    static constexpr int kHelpTimeCode = 47;
    static constexpr int kBoostersCode = 48;
    static constexpr int kBuySlotCode = 49;
    static constexpr int kCallingHelpCode = 50;
    static constexpr int kBoostCode = 51;
    static constexpr int kDeleteFriendCode = 52;
    static constexpr int kRecommendCode = 146;

    // Confirm dialogs.
    static constexpr int kBuySlotDialog = 0;
    static constexpr int kDeleteFriendDialog = 1;

    // Geometry.
    static constexpr float kListWidth = 1010.0f;
    static constexpr float kListHeight = 500.0f;
    static constexpr int kRowsWithoutScrolling = 3;
    static constexpr float kRowHeight = 150.0f;
    static constexpr int kSlotColumns = 2;
    static constexpr float kSlotWidth = 505.0f;
    static constexpr float kSlotHeight = 164.0f;

    MenuFriendBooster();
    ~MenuFriendBooster() override;

    bool onInit() override;
    void onUpdate(float dt) override;
    void onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response) override;
    void onBack(engine::Ref* sender, engine::ui::TouchEventType type) override;
    void SolveConfirmDialogResult(int dialogId, int buttonCode, int param) override;

    virtual float getRemainTime() const { return remainTime; }
    virtual void setRemainTime(float seconds) { remainTime = seconds; }
    virtual int getFriendRequestCount() const { return friendRequestCount; }
    void setFriendRequestCount(int count) override { friendRequestCount = count; }
    virtual int getFriendCallHelpCount() const { return friendCallHelpCount; }
    void setFriendCallHelpCount(int count) override { friendCallHelpCount = count; }
    void right() override;
    void left() override;
    void up() override;
    void down() override;

    // Where row i of a list of n rows stands, and the inner size of such a list.
    static engine::Vec2 rowPosition(int i, int n);
    static engine::Size innerSize(int n);
    // The price of a slot as shown ("%d coins", "%d diamonds", both).
    static std::string getCostString(int coins, int diamonds);

    void initxiaoxi(int tab);
    void refreshFriendsCallingHelp(const std::vector<clubsim::structs::structUserBriefBase>& list);
    void refreshFriends(const std::vector<clubsim::structs::structUserBriefBase>& friends,
                        const std::vector<clubsim::structs::structUserBriefBase>& guildFriends);
    void refreshFriendRequests(const std::vector<clubsim::structs::structUserBriefBase>& list);
    void refreshTuiJianFriends(const std::vector<clubsim::structs::structUserBriefBase>& list,
                               bool recommended);
    void refreshBoosters(const std::vector<clubsim::structs::Booster>& slots);
    // One slot of the grid, as it comes into view.
    void buildSlot(const JiLvinfo& row);
    void deleterequest(int id);
    bool checkBuy(int coins, int diamonds);
    void switchCallButton(bool canCall);
    void updateBoostLimit();
    void UpdateFightFriendCount();

    // For the tests.
    int getCurrentList() const { return currentList; }
    engine::ui::ScrollView* listView(int list) const;
    const LazyList& rowsOf(int list) { return lists[list]; }
    FriendListFocus& focusOf(int list) { return listFocus[list]; }
    keyControl_TuiJian& searchBar() { return searchState; }
    const std::vector<clubsim::structs::structUserBriefBase>& recommended() const { return recommendedUsers; }
    const std::vector<clubsim::structs::structUserBriefBase>& friendsHeld() const { return friends; }
    const std::vector<clubsim::structs::Booster>& slots() const { return boosters; }

private:
    void initbutton();
    void onTab(int tab);
    void onUserList();
    void onUnionList();
    void showCallPanels(bool tabShowsCall);
    void keepFocusOffHiddenCall();
    // Queues the rows of a list from its data: y counts the rows queued, N every entry.
    void queueRows(int list, const std::vector<clubsim::structs::structUserBriefBase>& entries, int skipId);
    void realcreatavatar(int list, const JiLvinfo& row);
    const clubsim::structs::structUserBriefBase* entryOf(int list, int index) const;
    // The focus moves off the row's k buttons, they leave the list's state, and the row goes.
    void removeRowOf(int id, const std::vector<const char*>& buttonNames);
    engine::Node* rowOf(int list, int id) const;

    // Sends the record and shows the loading panel.
    template <class R>
    void send(int code, R& request);
    void getFriends(bool switchToUserTab);
    void getRequests();
    void getRecommended();
    void getHelp();
    void getHelpRemainTime();
    void getBoosters();

    void onSearch();
    void onAdd(engine::Node* row);
    void onAnswerRequest(engine::Node* row, bool pass);
    void onDeleteFriend(engine::Node* row);
    void onDetail(engine::Node* row);
    void onCallHelp();
    void onBoost(engine::Node* row);
    void onBuySlot(engine::ui::Button* button);
    void onFightFriend(engine::ui::Button* button);

    void answerMatch(engine::HttpResponse* response);
    void answerCallHelp(engine::HttpResponse* response, bool called);
    void answerBoost(engine::HttpResponse* response);
    void answerBuySlot(engine::HttpResponse* response);

    float remainTime = 0;
    int friendRequestCount = 0;
    int friendCallHelpCount = 0;
    int currentList = kHelpList;

    std::vector<engine::ui::Button*> tabs;
    engine::ui::Button* tabUser = nullptr;
    engine::ui::Button* tabUnion = nullptr;
    engine::Node* callHelpNode = nullptr;
    engine::Node* nextHelpNode = nullptr;
    engine::ui::Button* callButton = nullptr;
    engine::ui::Text* timeRemain = nullptr;
    engine::ui::TextField* searchField = nullptr;
    engine::ui::Button* fightButton = nullptr;

    std::vector<clubsim::structs::structUserBriefBase> helpCalls;
    std::vector<clubsim::structs::structUserBriefBase> friends;
    std::vector<clubsim::structs::structUserBriefBase> guildFriends;
    std::vector<clubsim::structs::structUserBriefBase> requests;
    std::vector<clubsim::structs::structUserBriefBase> searchResults;
    std::vector<clubsim::structs::structUserBriefBase> recommendedUsers;
    std::vector<clubsim::structs::Booster> boosters;
    std::map<int, clubsim::structs::structUserBriefBase> userCache;
    std::map<int, FriendListFocus> listFocus;
    std::map<int, LazyList> lists;

    bool helpFetched = false;
    bool friendsFetched = false;
    bool requestsFetched = false;
    bool listShowsRecommended = true;
    bool canCall = true;
    bool slotsFull = false;
    // Spending requests go out once until answered.
    bool callPending = false;
    bool boostPending = false;
    bool buyPending = false;
    bool matchPending = false;
    keyControl_TuiJian searchState;
};

}  // namespace tq
