#pragma once
// The account picker: one card per club the player owns (a game user on one server, with name,
// level, server and picture) in a horizontal list, highest level first. Choosing a card logs
// that club in through the state store and the login flow; "Button_New" opens club creation.
//
// The list comes from the login server: one account-list request for each account kept in the
// account store and one for the platform user (whose answer is the list shown), or, after a
// phone login, from the phone login's own answer (setuserlist). The picker counts its own
// requests: the list is built once the entry animation has ended and every request has had its
// answer, in whatever order and whatever the outcome (accepted, refused, lost in transport).
//
// Layouts "res/uis/ccbAccountEnter.csb" (animation "firstenter"; "lstAccounts", "Button_New")
// and "res/uis/ctrls/CtrlUserItem.csb" ("server", "name", "avatar", "infix", "tb").
#include <map>
#include <string>
#include <vector>

#include "getAccountUserList_types.h"
#include "ui/LazyList.h"
#include "ui/MenuCommon.h"
#include "ui/ScreenRoles.h"
#include "ui/focus/keyControl_ScrollView.h"

namespace engine {
namespace ui {
class ScrollView;
}  // namespace ui
}  // namespace engine

namespace tq {

class MenuAccountEnter : public MenuCommon, public AccountPickerEntry {
public:
    using LoginInfo_t = clubsim::transport::getAccountUserList::LoginInfo;

    static constexpr const char* kLayout = "res/uis/ccbAccountEnter.csb";
    static constexpr const char* kCardLayout = "res/uis/ctrls/CtrlUserItem.csb";
    static constexpr const char* kEnterAnimation = "firstenter";
    static constexpr const char* kMusic = "res/sounds/op.mp3";
    static constexpr int kAccountListCode = 125;
    // The card's width, the list's visible width and height, the cards shown without scrolling.
    static constexpr float kRowWidth = 250.0f;
    static constexpr float kViewWidth = 964.0f;
    static constexpr float kInnerHeight = 240.0f;
    static constexpr int kRowsInView = 3;
    // A club whose server status is this shows the "infix" mark and cannot be chosen.
    static constexpr int kStatusInfix = 9;

    // Builds the screen; with refresh the requests go out at once, without it the list waits
    // for setuserlist. Always true.
    bool onInit(bool refresh);
    // The creators' form: onInit(true) unless setRefreshOnInit(false) was called before.
    bool onInit() override { return onInit(refreshOnInit); }
    void setRefreshOnInit(bool refresh) { refreshOnInit = refresh; }
    // The same, as the screens that open the picker through the table of creators give it.
    void setRefreshAccounts(bool refresh) override { refreshOnInit = refresh; }

    void onUpdate(float dt) override;
    void onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response) override;
    // Up moves the focus into the list, down back to "Button_New".
    void up() override;
    void down() override;

    // The phone login's answer (its body and response): applied as the platform user's answer,
    // except that a Result of 1 means there are no clubs to show.
    void setuserlist(const std::string& body, engine::HttpResponse* response);
    // One account-list request per stored account with a GUID, then the platform user's.
    void refreshAccountUsers();
    // Queues the cards of the shown clubs whose server is listed, highest level first.
    void initAccounts();
    // Builds the card of one queued row.
    void realcreateinfo(const JiLvinfo& row);
    // The server's name, or "" for a server the list does not hold.
    std::string getServerNameById(int serverId) const;

    void onSelect(engine::Ref* sender, engine::ui::TouchEventType type);
    void onNew(engine::Ref* sender, engine::ui::TouchEventType type);

    // The order of the cards: a before b when a's level is higher.
    static bool compLoginTime(const LoginInfo_t& a, const LoginInfo_t& b);

    // Read by tests and the screen itself.
    const std::map<int, LoginInfo_t>& getShownRecords() const { return shownRecords; }
    const std::vector<LoginInfo_t>& getListedRecords() const { return listedRecords; }
    int getOutstanding() const { return outstanding; }
    bool isReady() const { return ready; }
    bool isListBuilt() const { return listBuilt; }
    engine::ui::ScrollView* getList() const { return list; }
    const LazyList& getRows() const { return rows; }
    bool isListFocused() const { return listFocus.isInstalled(); }
    const keyControl_ScrollView& getListFocus() const { return listFocus; }

private:
    // The list's focus state, which the screen hands the keys to and takes them back from.
    class ListFocus : public keyControl_ScrollView {
    public:
        void activate(KeyMgr* manager) { installIn(manager); }
        void release() { uninstall(); }
    };

    // The entry animation has ended.
    void onInitAvatars();
    // One request of the screen has had its answer (of any outcome).
    void answered();
    void buildWhenComplete();
    // An accepted answer to the request about the subject (a stored account's GUID, or the
    // platform user's id).
    void apply(const std::string& subject, clubsim::transport::getAccountUserList::Response& answer);
    bool listHasShownEntry() const;

    std::string rememberedAccount;
    std::string rememberedPassword;
    bool refreshOnInit = true;
    bool ready = false;
    bool listBuilt = false;
    int outstanding = 0;
    std::map<int, LoginInfo_t> shownRecords;
    // The clubs that get a card, in card order.
    std::vector<LoginInfo_t> listedRecords;
    engine::ui::ScrollView* list = nullptr;
    LazyList rows;
    ListFocus listFocus;
    bool listFocusStarted = false;
};

}  // namespace tq
