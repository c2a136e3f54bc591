#pragma once
// The four server rankings on four pages: PvP credit, the reputation ladder, players and guilds.
// A page asks for its board the first time it shows (and again while none of its rows was
// built), keeps the reply while the screen lives and builds its rows as they scroll into view;
// the player's own entry has a row of its own outside the list. The PvP page also counts down
// the credit period and claims its rewards. A row's detail button opens that user's detail (the
// guild page: that guild's members). The main menu's rank button opens it.
//
// Layout "res/uis/ccbLeaderboardFlat.csb": tabs "btnPVP", "btnLadder", "tabUser", "tabUnion"; the
// marker "curChoice"; panels "npvp", "nLadder", "n0", "n1" with the lists "lstPvp", "lstLadder",
// "lst0", "lst1"; "timeRemain", the red dot "amRewardCount", the own-row holders "myPvpPos",
// "myPosLadder", "myPos", the nodes "noPvpRank", "noLadderRank", and beside "lstPvp" the buttons
// "btnShowBonus", "btnReceiveBonus". Rows "res/uis/ctrls/CtrlLeaderboardItem{Pvp,Ladder,User,
// Union}Flat.csb".
#include <map>
#include <vector>

#include "getLeaderBoard_types.h"
#include "ui/LazyList.h"
#include "ui/MenuCommon.h"
#include "ui/focus/keyControl_MenuSigninReward.h"

namespace engine {
namespace ui {
class ScrollView;
class Text;
}  // namespace ui
}  // namespace engine

namespace tq {

class MenuLeaderboard : public MenuCommon {
public:
    static constexpr const char* kLayout = "res/uis/ccbLeaderboardFlat.csb";
    static constexpr const char* kPvpRow = "res/uis/ctrls/CtrlLeaderboardItemPvpFlat.csb";
    static constexpr const char* kLadderRow = "res/uis/ctrls/CtrlLeaderboardItemLadderFlat.csb";
    static constexpr const char* kUserRow = "res/uis/ctrls/CtrlLeaderboardItemUserFlat.csb";
    static constexpr const char* kUnionRow = "res/uis/ctrls/CtrlLeaderboardItemUnionFlat.csb";
    static constexpr int kBoardCode = 55;
    static constexpr int kGuildCode = 70;
    static constexpr int kClaimCode = 153;

    // A page's focus state, which the screen leaves (the tabs take the focus again) without
    // forgetting its entries.
    class PageFocus : public keyControl_MenuSigninReward {
    public:
        void leave() { uninstall(); }
    };

    bool onInit() override;
    void onUpdate(float dt) override;
    void onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response) override;

    void initbutton();
    void initxiaoxi(int page);
    void updateCreditTimeRemain();
    void onPvp(engine::Ref* sender);
    void onLadder(engine::Ref* sender);
    void onUserList(engine::Ref* sender);
    void onUnionList(engine::Ref* sender);
    void setPvpList();
    void setLadderList();
    void setUserList();
    void setUnionList();
    void realcreatavatar(const JiLvinfo& row, PageFocus& focus);
    void onShowBonus();
    void onReceiveBonus();
    void onDetail(engine::Ref* sender);

    void left() override;
    void right() override;
    void up() override;
    void down() override;

    int getCurPage() const { return curPage; }
    int getCurList() const { return curList; }
    PageFocus& getPageFocus(int page) { return pageFocus[page]; }
    const std::vector<JiLvinfo>& getPendingRows(int page) { return pendingRows[page].pending(); }

private:
    // The tab of a page: its list number, board type, names and layouts.
    struct Tab;
    static const Tab& tabOf(int page);
    void openTab(int page, engine::Ref* sender);
    clubsim::transport::getLeaderBoard::Response* boardOfList(int list);
    engine::ui::ScrollView* listOf(int page);
    // The own row and the queued rows of a user board's page.
    void fillUserPage(int page);
    void answerBoard(engine::HttpResponse* response);
    void answerGuild(engine::HttpResponse* response);
    void answerClaim(engine::HttpResponse* response);

    float listWidth = 780;
    float listHeight = 600;
    int curPage = 0;
    engine::ui::Text* timeRemainLabel = nullptr;
    clubsim::transport::getLeaderBoard::Response userBoard, guildBoard, creditBoard, ladderBoard;
    std::map<int, PageFocus> pageFocus;
    std::map<int, LazyList> pendingRows;
    int curList = 0;
    // The own row of each page, so a board asked again replaces it.
    std::map<int, engine::Node*> ownRows;
};

}  // namespace tq
