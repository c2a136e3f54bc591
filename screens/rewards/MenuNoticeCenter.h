#pragma once
// The notice centre: six tabs beside one content area. Tab 0 pages through the stored system
// notices; tabs 1 and 2 list the PvP matches the club started and those started against it
// (details, replay, one revenge), tab 3 the championship rewards to claim, tab 4 the mail with
// its rewards, tab 5 the betting matches and their rewards. Each list tab asks the server once
// per visit, on its first selection, and builds its rows as they scroll into view; a claimed
// mail's row leaves and the rows below close up. The red dots show the unread counts of the
// user values; opening a tab marks it read.
//
// Layout "res/uis/ccbNoticeCenterFlat.csb": tab buttons "btnAnnouncements", "btnAttackLog",
// "btnDefendLog", "btnChampionshipBonus", "btnMail", "btnGamblingBonus" with the red dots
// "am0".."am5"; panels "ll0".."ll5", list views "l1".."l5", empty labels "lbl0".."lbl5"; tab 0's
// panel "l0" ("curPage", "title", "btnPrePage", "btnNextPage") and node "ccbAM" holding
// "content"; back "fanhui". Rows: "res/uis/ctrls/CtrlPVPResultItemFlat.csb",
// "CtrlChampionshipBonusItem.csb", "CtrlMail.csb", "CtrlGamblingRewardItem.csb".
#include <map>
#include <vector>

#include "gambling_types.h"
#include "getChampionshipRewardList_types.h"
#include "getPvPMatchLog_types.h"
#include "goods_types.h"
#include "mail_types.h"
#include "ui/LazyList.h"
#include "ui/MenuCommon.h"
#include "ui/ScreenRoles.h"
#include "ui/ScreenOf.h"
#include "ui/focus/keyControl_MenuSigninReward.h"
#include "ui/focus/keyControl_gezi.h"

namespace engine {
namespace ui {
class Button;
class ScrollView;
}  // namespace ui
}  // namespace engine

namespace tq {

// The tab the notice centre opens on: 3 the championship rewards, 4 the betting rewards (tab 5),
// anything else the notices.
enum NoticeTabs { NoticeTab_Announcements = 0, NoticeTab_Championship = 3, NoticeTab_Gambling = 4 };

class MenuNoticeCenter : public MenuCommon, public ScreenOf<ScreenType::MenuNoticeCenter>, public NoticeCenterEntry {
public:
    static constexpr const char* kLayout = "res/uis/ccbNoticeCenterFlat.csb";
    static constexpr const char* kPvPRowLayout = "res/uis/ctrls/CtrlPVPResultItemFlat.csb";
    static constexpr const char* kChampionshipRowLayout = "res/uis/ctrls/CtrlChampionshipBonusItem.csb";
    static constexpr const char* kMailRowLayout = "res/uis/ctrls/CtrlMail.csb";
    static constexpr const char* kGamblingRowLayout = "res/uis/ctrls/CtrlGamblingRewardItem.csb";
    static constexpr const char* kGoodsCardLayout = "res/uis/card/CardGoodsWN.csb";
    static constexpr const char* kFragmentCardLayout = "res/uis/card/CardFragmentWN.csb";
    static constexpr int kTabCount = 6;

    enum Code {
        kRevengeCode = 38,
        kPvPLogsCode = 64,
        kPvPDetailCode = 65,
        kChampionshipClaimCode = 69,
        kNoticeCountCode = 87,
        kPvPReadCode = 88,
        kChampionshipListCode = 91,
        kMailReadCode = 92,
        kUserBriefCode = 110,
        kGamblingListCode = 141,
        kMailListCode = 159,
        kMailClaimCode = 160,
    };

    // A list tab's rows: installed while the remote is in the list, detached by Left.
    class ListFocus : public keyControl_MenuSigninReward {
    public:
        void detach() { uninstall(); }
        bool everAttached = false;
        int lastKey = kNoKey;
    };

    // The two page buttons of the notices tab.
    class PageFocus : public keyControl_gezi {
    public:
        void detach() { uninstall(); }
    };

    MenuNoticeCenter() = default;

    bool onInit() override;
    void onUpdate(float dt) override;
    void onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response) override;

    virtual NoticeTabs getEnterTab() const { return enterTab; }
    virtual void setEnterTab(NoticeTabs tab) { enterTab = tab; }
    // The rewards hub's championship-reward gift opens the centre on its tab through this role.
    void setEnterTab(int tab) override { setEnterTab(NoticeTabs(tab)); }
    void left() override;
    void right() override;
    void up() override;
    void down() override;
    virtual void initAnnouncements();

    void initbutton();
    void initxiaoxi(int tab);
    void onAnnouncement(engine::Ref* sender, engine::ui::TouchEventType type);
    void onAttack(engine::Ref* sender, engine::ui::TouchEventType type);
    void onBeAttack(engine::Ref* sender, engine::ui::TouchEventType type);
    void onChampionshipLog(engine::Ref* sender, engine::ui::TouchEventType type);
    void onMail(engine::Ref* sender, engine::ui::TouchEventType type);
    void onGamlingRewards(engine::Ref* sender, engine::ui::TouchEventType type);
    void onPrePage(engine::Ref* sender, engine::ui::TouchEventType type);
    void onNextPage(engine::Ref* sender, engine::ui::TouchEventType type);

    void initPVPLogs(bool attack);
    void initChampionshipLogs();
    void refreshMailList();
    void initGamblingRewardsList();

    void getPVPLogs();
    void getChampionshipLogs();
    void getMails();
    void getGamblingRewards();
    void getNoticeCount();

    void realcreatavatar(const JiLvinfo& row, ListFocus& focus);
    void getGoodsItemDatas(engine::ui::ScrollView* strip, std::vector<clubsim::structs::Goods>& goods);

    void onDetail(engine::Ref* sender, engine::ui::TouchEventType type);
    void onReplay(engine::Ref* sender, engine::ui::TouchEventType type);
    void onRevenge(engine::Ref* sender, engine::ui::TouchEventType type);
    void onChampionshipBonus(engine::Ref* sender, engine::ui::TouchEventType type);
    void onBonus(engine::Ref* sender, engine::ui::TouchEventType type);
    void showAddDiamond(int diamonds);

    // Where slot n of a list of N rows stands, and the inner height of such a list.
    engine::Vec2 rowPlace(int slot, int rows) const;
    float innerHeight(int rows) const;

    // For the tests.
    int getCurrentTab() const { return currentTab; }
    bool isFetched(int key) const;
    const std::vector<JiLvinfo>& getPendingRows(int tab) { return rowLists[tab].pending(); }
    ListFocus& getListFocus(int tab) { return listStates[tab]; }
    int getPageIndex() const { return pageIndex; }
    PageFocus& getPageFocus() { return pageState; }

    float listWidth = 1016;
    float listHeight = 530;
    int visibleRows = 2;

private:
    void getmatchdetail(engine::HttpResponse* response);
    void calcmatch(engine::HttpResponse* response);
    void answerMailClaim(engine::HttpResponse* response);
    void answerChampionshipClaim(engine::HttpResponse* response);
    engine::ui::ScrollView* listView(int tab) const;
    // Queues rows 0..n-1 of a tab (data index per row) and shows its empty label when n is 0.
    void queueRows(int tab, const std::vector<int>& indexes);
    void selectListTab(int tab);
    void buildPvPRow(const JiLvinfo& row, ListFocus& focus, engine::Node* item);
    void buildChampionshipRow(const JiLvinfo& row, ListFocus& focus, engine::Node* item);
    void buildMailRow(const JiLvinfo& row, ListFocus& focus, engine::Node* item);
    void buildGamblingRow(const JiLvinfo& row, engine::Node* item);

    int currentTab = 0;
    NoticeTabs enterTab = NoticeTab_Announcements;
    std::map<int, ListFocus> listStates;
    // Each list tab's rows still to build, built as they scroll into view.
    std::map<int, LazyList> rowLists;
    std::map<int, bool> fetched{{1, false}, {2, false}, {3, false}, {4, false}, {5, false}};
    std::vector<clubsim::structs::GamblingMatch> gamblingMatches;
    std::map<int, clubsim::structs::UserGamblingMatchInfo> gamblingInfos;
    PageFocus pageState;
    std::vector<clubsim::transport::getPvPMatchLog::structPvPMatchLog> pvpLogs;
    std::vector<clubsim::structs::AMail> mails;
    engine::Node* claimedButton = nullptr;
    engine::Node* claimedMark = nullptr;
    std::vector<clubsim::transport::getChampionshipRewardList::ChampionshipReward> championshipRewards;
    std::vector<engine::ui::Button*> tabButtons;
    int pageIndex = 0;
    int pageCount = 0;
    float rowHeight = 220;
};

}  // namespace tq
