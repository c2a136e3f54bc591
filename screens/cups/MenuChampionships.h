#pragma once
// The list of the cups the user can enter, side by side: name, season, sign-up condition and
// period, state, picture, signed-up mark and the friends taking part. From a row the user enters
// the cup at its current state (sign-up or progress screen), opens last season's bracket or
// looks at the friends; a side bar slides in with the user's cup history. Choosing another cup
// while signed up for one asks to sign out of the first.
//
// Opener (the game-mode hub, after its getChampionships answer): new, setInitParams,
// setChampionships, onInit, push. Layout "res/uis/ccbChampionships.csb" ("lstChampionship",
// "sbLeft"); side bar "res/uis/ccbSideBar_ZhanJi.csb" ("onSideBar", "lstContent", timelines
// "fadein" and "fadeout"); rows "res/uis/ctrls/CtrlChampionshipItem.csb"; history rows
// "res/uis/ctrls/CtrlMyHistoryItem.csb".
#include <map>
#include <vector>

#include "championship_types.h"
#include "game/GlobalData.h"
#include "getChampionshipHistory_types.h"
#include "ui/LazyList.h"
#include "ui/MenuCommon.h"
#include "ui/ScreenRoles.h"
#include "ui/focus/keyControl_ScrollView.h"

namespace tq {

// Rows stand in ascending ChampionshipId.
bool CompChs(const clubsim::structs::Championship* a, const clubsim::structs::Championship* b);

// The rows' focus state, which the screen's left key hands back and the right key takes again
// where it was.
class ChampionshipListFocus : public keyControl_ScrollView {
public:
    void release() { uninstall(); }
    void resume(KeyMgr* manager) { installIn(manager); }
};

class MenuChampionships : public MenuCommon, public ChampionshipListEntry {
public:
    using Championships = std::map<int32_t, clubsim::structs::Championship>;
    using History = std::vector<clubsim::transport::getChampionshipHistory::ChampionshipHistory>;

    static constexpr const char* kLayout = "res/uis/ccbChampionships.csb";
    static constexpr const char* kSideBarLayout = "res/uis/ccbSideBar_ZhanJi.csb";
    static constexpr const char* kRowLayout = "res/uis/ctrls/CtrlChampionshipItem.csb";
    static constexpr const char* kHistoryRowLayout = "res/uis/ctrls/CtrlMyHistoryItem.csb";
    static constexpr int kListCode = 56;
    static constexpr int kStateCode = 57;
    static constexpr int kVsMapCode = 58;
    static constexpr int kHistoryCode = 61;
    static constexpr int kSignOutCode = 67;
    static constexpr int kSideBarOpen = 1024;

    MenuChampionships();
    ~MenuChampionships() override;

    virtual Championships getChampionships() const { return championships; }
    void setChampionships(const Championships& map) override { championships = map; }
    // The key manager's arrows: right into the rows, left back to the side bar's button.
    void left() override;
    void right() override;

    bool onInit() override;
    void onEnterExt() override;
    void onExitExt() override;
    void onUpdate(float dt) override;
    void onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response) override;
    void SolveConfirmDialogResult(int dialogId, int buttonCode, int param) override;
    void enterChampionship(int state, int startTime, int endTime, int serverTime) override;

    // The rows of the cups shown, built as they come into view.
    void refreshChampionships(const Championships& map);
    void buildRow(const JiLvinfo& at);
    const LazyList& getRows() const { return rows; }
    void refreshHistory(const History& history);
    GlobalData::Friends_t getFriendsOnChampionship(int cupId) const;
    void getAllChampionships();

    void onSideBar(engine::Ref* sender);
    void onSelect(engine::Ref* sender);
    void onLastSeason(engine::Ref* sender);
    void onSelectFriends(engine::Ref* sender);

    int getSelectedId() const { return selectedId; }
    int getSignedUpId() const { return signedUpId; }
    ChampionshipListFocus& getListFocus() { return *listFocus; }
    engine::Node* getSideBar() const { return sideBar; }

private:
    // The cup of an Id, or null (looked up, never inserted).
    const clubsim::structs::Championship* cupOf(int id) const;
    void askState(int id);

    Championships championships;
    int selectedId = -1;
    bool selectedSignedUp = false;
    int signedUpId = -1;
    ChampionshipListFocus* listFocus = nullptr;
    // The keys of the cups shown, in the list's order, and their rows.
    std::vector<int32_t> rowKeys;
    LazyList rows;
    engine::Node* sideBar = nullptr;
    bool hasBeenLeft = false;
    float rowWidth = 500.0f;
    float listHeight = 700.0f;
    float historyRowHeight = 105.0f;
    float historyWidth = 360.0f;
    float historyTop = 556.0f;
    int historyRowsShown = 5;
};

}  // namespace tq
