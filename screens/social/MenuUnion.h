#pragma once
// The guild hub of a club without a guild: three tabs to search guilds by name (71), to see the
// guilds the server recommends (71) and to found a guild (72: name, description, join mode,
// minimum fans, member limit, emblem). A guild row opens that guild's home. The hub also carries
// the management of the user's own guild as the state store mirrors it: answering join requests
// (76) and promoting or demoting managers (77).
//
// Layout "res/uis/ccbUnionFlat.csb": tabs "tabSearch", "tabCreate", "tabRecommend" (tags 1, 2, 3),
// marker "curChoice", pages "n0" (search), "n1" (founding), "n2" (recommended), "n4" (after a
// cancel); "edtSearch", "btnSearch", "searchFaild", scroll views "uionGrid" (search results) and
// "recommendGrid"; the founding form's text fields "edtName", "edtDesc", buttons named after their
// handlers ("onPrevMode", "onNextMode", "onDecFans", "onIncFans", "onDecLimit", "onIncLimit",
// "onIcon", "onCreateUion"), labels "curMode", "minFans", "limitPlayer", "createCost", node
// "newEmblem" (the chosen emblem); node "myemblem"; back button "fanhui". Rows
// "res/uis/ctrls/CtrlUnionListItemFlat.csb": button "onUnionDetail", labels "unionName", "state",
// "minFans", "unionMember", "unionFans", nodes "minFansNode", "emblem".
#include <map>
#include <string>

#include "getGuildList_types.h"
#include "guild_types.h"
#include "screens/social/MenuUnionMembers.h"
#include "ui/LazyList.h"
#include "ui/MenuCommon.h"
#include "ui/ScreenOf.h"
#include "ui/focus/keyControl_MenuSigninReward.h"
#include "ui/focus/keyControl_gezi.h"
#include "updateGuildBase_types.h"

namespace engine::ui {
class ScrollView;
}  // namespace engine::ui

namespace tq {

// The founding form's state: the name field and the form's buttons. A state holds one text
// field, so the description field has a state of its own; Down from the name field and Up from
// the join-mode row pass the key on, and the hub moves the focus to the description.
class UnionFormFocus : public SwitchedFocus<keyControl_gezi> {
public:
    int up() override;
    int down() override;
    // The name field spans the form's width above the description: Up and Down lead to and from
    // it, never Left or Right (by the field's left corner the grid would put it left of the first
    // column). Left from the first column gives the keys back to the tabs.
    int left() override;
    int right() override;
};

class MenuUnion : public MenuCommon, public ScreenOf<ScreenType::MenuUnion> {
public:
    static constexpr const char* kLayout = "res/uis/ccbUnionFlat.csb";
    static constexpr const char* kRowLayout = "res/uis/ctrls/CtrlUnionListItemFlat.csb";
    static constexpr int kGuildListCode = 71;
    static constexpr int kCreateCode = 72;
    static constexpr int kUpdateCode = 73;
    static constexpr int kConfirmJoinCode = 76;
    static constexpr int kPromoteCode = 77;
    static constexpr float kRowHeight = 130.0f;
    static constexpr float kListHeight = 480.0f;
    // The tabs' tags; 5 is the page after a cancel, which locks the tabs (as does 7).
    static constexpr int kTabSearch = 1;
    static constexpr int kTabCreate = 2;
    static constexpr int kTabRecommend = 3;
    static constexpr int kTabLocked = 5;
    static constexpr int kNoTab = 9;

    ~MenuUnion() override;

    bool onInit() override;
    void onUpdate(float dt) override;
    void onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response) override;

    virtual void registerCallBackFuncs() {}
    virtual void onUnionMember(engine::Ref* sender);
    virtual void onCancel(engine::Ref* sender);
    virtual void onUpdateUion(engine::Ref*) {}
    virtual void onDetail(engine::Ref*, int) {}
    virtual void onUserDetail(engine::Ref* sender);
    virtual void onSetManager(engine::Ref* sender);
    virtual void onRemoveManager(engine::Ref* sender);
    virtual void onHide(engine::Ref* sender, int event);
    virtual void onFightFriend(engine::Ref*) {}
    virtual void onDetailEx(engine::Ref* sender) { onDetail(sender, 1); }
    // The arrows a focus state passes on: Left from a page gives the keys back to the tabs,
    // Right from the tabs hands them to the page shown; the founding form moves between its
    // name and description fields.
    void left() override;
    void right() override;
    void up() override;
    void down() override;

    void initbutton();
    void onTab(engine::Ref* sender, engine::ui::TouchEventType type);
    void setTabContent(int tab);
    void searchsetui();
    void createui();
    void tuijianui(int tab);
    void onSearch(engine::Ref* sender, engine::ui::TouchEventType type);
    void realcreatavatar(const JiLvinfo& row, int listKey);
    void onUnionDetail(engine::Ref* sender, engine::ui::TouchEventType type);

    void onPrevMode(engine::Ref* sender, engine::ui::TouchEventType type);
    void onNextMode(engine::Ref* sender, engine::ui::TouchEventType type);
    void onDecFans(engine::Ref* sender, engine::ui::TouchEventType type);
    void onIncFans(engine::Ref* sender, engine::ui::TouchEventType type);
    void onDecLimit(engine::Ref* sender, engine::ui::TouchEventType type);
    void onIncLimit(engine::Ref* sender, engine::ui::TouchEventType type);
    void onIcon(engine::Ref* sender, engine::ui::TouchEventType type);
    void onCreateUion(engine::Ref* sender, engine::ui::TouchEventType type);
    // The emblem picker's choice: the new guild's emblem.
    virtual void setTempUnionSymbol(int symbolId);

    // Join requests of the user's guild: the touched control's parent's tag is the request's
    // index in the guild's member list.
    void onAgree(engine::Ref* sender, engine::ui::TouchEventType type);
    void onReject(engine::Ref* sender, engine::ui::TouchEventType type);
    void hidePopup();
    void hidePopupDelay();

    // Edits of the user's guild in the state store.
    void addMemberToMyUnionByIndex(int index);
    void removeMemberFromMyUnionByIndex(int index);
    void setGuildMemberSelf();

    void myunionui() { setUnionSymbol(); }
    void setUnionSymbol();
    int getUnionConfirmMethodString(int mode) const;
    void UpdateFightFriendCount() {}
    void initRecommendUnionList() {}
    void initMyUnionHomePage() {}
    void initUpdateMyUnion() {}
    void initMyUnionMemberList() {}

    // Where the i-th of n guild rows sits.
    static float rowY(int i, int n);

    int getCurTab() const { return curTab; }
    int getRequestTab() const { return requestTab; }
    int getJoinMode() const { return joinMode; }
    int getMinFans() const { return minFans; }
    int getMemberLimit() const { return memberLimit; }
    int getPendingSymbol() const { return pendingSymbol; }
    const std::string& getFocusName() const { return focusName; }
    int getSelectedMemberIndex() const { return selectedMemberIndex; }
    // The member a member-action popup acts on; no control of the hub sets it.
    void setSelectedMemberIndex(int index) { selectedMemberIndex = index; }
    const std::map<int, clubsim::structs::structGuildBase>& getSearchResults() const { return searchResults; }
    const std::map<int, clubsim::structs::structGuildBase>& getRecommended() const { return recommended; }
    const LazyList& getRows(int listKey) const { return listKey == 0 ? searchRows : recommendRows; }

private:
    using Guilds = std::map<int, clubsim::structs::structGuildBase>;
    using ListFocus = SwitchedFocus<keyControl_MenuSigninReward>;

    void sendGuildList(clubsim::transport::getGuildList::GUILD_LIST_TYPE::type type,
                       const std::string& search);
    // Empties a list's view, focus rows and pending rows, then queues one row per guild.
    void fillList(int listKey, const Guilds& guilds);
    void emptyList(int listKey);
    void sendConfirm(engine::Ref* sender, bool accept);
    void sendPromote(bool upgrade);
    // The page state of the tab shown, or null (the tabs keep the keys).
    CBaseKeyState* pageFocus();
    // The form's labels from the form's values.
    void showForm();
    // The chosen emblem beside the picker's button.
    void showPendingEmblem();
    // True for a reply that may be applied: a result of 0 (a negative one has had its failure
    // dialog, any other shows the server's message).
    bool acceptReply(int result, const std::string& message);

    int curTab = kNoTab;
    int requestTab = 0;
    int joinMode = 0;
    int minFans = 0;
    int memberLimit = 2;
    int pendingSymbol = 100;
    int selectedMemberIndex = -1;
    int selectedGuildId = 0;
    int listKey = 0;
    std::string focusName;
    engine::Node* memberPopup = nullptr;
    engine::Node* secondPopup = nullptr;
    Guilds recommended;
    Guilds searchResults;
    int confirmIndex = -1;
    bool confirmAccept = false;
    bool lastPromoteUpgrade = false;  // what the promotion in flight asks
    clubsim::transport::updateGuildBase::Request pendingUpdate;
    ListFocus searchFocus;
    ListFocus recommendFocus;
    UnionFormFocus formFocus;
    SwitchedFocus<keyControl_gezi> descFocus;
    bool formFocusStarted = false;
    bool descFocusStarted = false;
    LazyList searchRows;
    LazyList recommendRows;
};

}  // namespace tq
