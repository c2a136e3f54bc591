#pragma once
// The home of one guild: its name, description, rank, members, fans, join mode, minimum fans,
// emblem and member list. The user's own guild (setIsInUnion(true): taken from the state store)
// offers its formation view, its guild championship and leaving; a guild seen from outside
// (GlobalData::setCurGuildId first: read with 70) offers joining. A member row opens that
// member's detail.
//
// Layout "res/uis/ccbMyUnionFlat.csb" (animations "myUnion" and "otherUnion"): buttons
// "btnJoinUnion", "btn_lianmengzhenxing", "btnVote", "btnManage", "btn_exitlianmeng"; nodes
// "Node_3", "title", "fightFriendLimit", "joined", "applyed", "myemblem"; labels "unionName",
// "unionDesc", "unionRank", "unionMember", "unionFans", "state", "minFans"; scroll view
// "memberGrid"; back button "fanhui". Rows "res/uis/ctrls/CtrlUnionMemberFlat.csb": button
// "onDetail", labels "No", "name", "lv", "formation", "fans", nodes "role", "avatar",
// "btnFightFriend", "hasFightFriended".
#include "guild_types.h"
#include "ui/LazyList.h"
#include "ui/MenuCommon.h"
#include "ui/ScreenOf.h"
#include "ui/focus/keyControl_SigninReward.h"
#include "ui/focus/keyControl_gezi.h"

namespace engine::ui {
class ScrollView;
}  // namespace engine::ui

namespace tq {

// A focus group the screen hands the arrows between: made active again with its entries kept,
// or given back to the key manager's own controls with its entries kept.
template <class State>
class SwitchedFocus : public State {
public:
    void activate(KeyMgr* manager) { this->installIn(manager); }
    void release() { this->uninstall(); }
};

class MenuUnionMembers : public MenuCommon, public ScreenOf<ScreenType::MenuUnionMembers> {
public:
    static constexpr const char* kLayout = "res/uis/ccbMyUnionFlat.csb";
    static constexpr const char* kRowLayout = "res/uis/ctrls/CtrlUnionMemberFlat.csb";
    static constexpr int kGuildDetailCode = 70;
    static constexpr int kJoinCode = 74;
    static constexpr int kQuitCode = 75;
    static constexpr int kCupsCode = 56;
    static constexpr int kCupStateCode = 57;
    static constexpr float kRowHeight = 130.0f;
    static constexpr float kListHeight = 320.0f;
    // A member row (540 wide) stands in the middle of the 560-point list, whole inside its clip.
    static constexpr float kRowX = 10.0f;

    virtual bool getIsInUnion() const { return inUnion; }
    virtual void setIsInUnion(bool value) { inUnion = value; }
    // The buttons' arrows; Up from the buttons goes to the member rows, Down from the last row
    // back to the buttons.
    void left() override;
    void right() override;
    void up() override;
    void down() override;

    bool onInit() override;
    void onUpdate(float dt) override;
    void onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response) override;

    void initbutton();
    void setUnionSymbol();
    void initUnionHomePage();
    void initUnionMemberList();
    void realcreateinfo(const JiLvinfo& row);

    void onDetail(engine::Ref* sender, engine::ui::TouchEventType type);
    void onJoinUnion(engine::Ref* sender, engine::ui::TouchEventType type);
    void onFormation(engine::Ref* sender, engine::ui::TouchEventType type);
    void onJinBiaoSai(engine::Ref* sender, engine::ui::TouchEventType type);
    void onManage(engine::Ref* sender, engine::ui::TouchEventType type);
    void onQuitConfirm(engine::Ref* sender, engine::ui::TouchEventType type);
    void onQuit();

    const clubsim::structs::structGuildDetail& getGuild() const { return guild; }
    const LazyList& getRows() const { return rows; }

    // Where the n-th of c member rows sits.
    static float rowY(int n, int c);

private:
    bool inUnion = false;
    int quittingUserId = -1;
    SwitchedFocus<keyControl_gezi> buttonFocus;
    SwitchedFocus<keyControl_SigninReward> listFocus;
    bool listFocusStarted = false;
    LazyList rows;
    engine::ui::ScrollView* memberGrid = nullptr;
    clubsim::structs::structGuildDetail guild;
};

}  // namespace tq
