#pragma once
// The training rooms' player picker: every card of the team in two tabs, the cards in a line-up
// or team (any state bit of 0x0F) and the others, highest sort value first, four to a row,
// each card built as it scrolls into view. A card not already in a training room goes to the
// training rooms' onSelectCallBack and the picker closes; a card in a room is ignored. Nothing
// is sent. The tabs are the key manager's (up and down); right takes the keys into the shown
// grid, left from its leftmost cards gives them back.
//
// Layout "res/uis/ccbChoosePlayerCard.csb": the tabs "btnFT" and "btnSub", their panels "n0" and
// "n1" holding the grids "gridFT" and "gridSub" (828 × 480), the back button "fanhui". Cards
// "res/uis/card/CardPlayerSelect.csb" ("btnCardPlayer", "selected", "btnDetail", the badges
// "using", "training", "locked", "level").
#include <array>
#include <vector>

#include "Player_types.h"
#include "ui/LazyList.h"
#include "ui/MenuCommon.h"
#include "ui/focus/keyControl_MenuSigninReward.h"

namespace engine {
namespace ui {
class Button;
class ScrollView;
}  // namespace ui
}  // namespace engine

namespace tq {

// The order of the cards: the higher sort value first.
bool compSortValueTwo(clubsim::structs::Player a, clubsim::structs::Player b);

// A tab's grid focus, which the picker installs (keys into the grid) and drops (keys back to
// the tabs) while keeping its entries and its focused card.
class ChoosePlayerGridFocus : public keyControl_MenuSigninReward {
public:
    void activate(KeyMgr* manager) { installIn(manager); }
    void drop() { uninstall(); }
    bool bound = false;
};

class MenuChoosePlayerCard : public MenuCommon {
public:
    static constexpr const char* kLayout = "res/uis/ccbChoosePlayerCard.csb";
    static constexpr const char* kCardLayout = "res/uis/card/CardPlayerSelect.csb";
    static constexpr int kTabs = 2;
    static constexpr float kGridWidth = 828.0f;
    static constexpr float kViewHeight = 480.0f;
    static constexpr int kColumns = 4;
    // Four cells of 222 points, 202 apart: the last column's card, its marks and its detail
    // button end inside the 828-point grid.
    static constexpr float kColumnStep = 202.0f;
    static constexpr float kRowHeight = 250.0f;
    static constexpr float kTopMargin = 34.0f;

    ~MenuChoosePlayerCard() override;
    bool onInit() override;
    void onUpdate(float dt) override;
    void left() override;
    void right() override;
    void up() override;
    void down() override;

    void onFirstTeam(engine::Ref* sender, engine::ui::TouchEventType type);
    void onStore(engine::Ref* sender, engine::ui::TouchEventType type);
    void onCardPlayer(engine::Ref* sender, engine::ui::TouchEventType type);
    void initxiaoxi(int tab);

    // The tab of a player's state byte: 0 for any bit of 0x0F, else 1.
    static int tabOf(int state);
    // Where card i of a tab of n sits in its grid.
    static engine::Vec2 cardPosition(int i, int n);

    int getCurrentTab() const { return currentTab; }
    engine::ui::ScrollView* getGrid(int tab) const { return grids[size_t(tab)]; }
    const LazyList& getPending(int tab) const { return pending[size_t(tab)]; }
    // The player ids of the tab in card order.
    const std::vector<int>& getOrder(int tab) const { return order[size_t(tab)]; }
    ChoosePlayerGridFocus& getGridFocus(int tab) { return focuses[size_t(tab)]; }

private:
    void initPlayers();
    void initbutton();
    void realcreatavatar(const JiLvinfo& entry, int tab);
    ChoosePlayerGridFocus* activeGridFocus();

    std::array<engine::ui::Button*, kTabs> tabButtons{};
    std::array<engine::ui::ScrollView*, kTabs> grids{};
    std::array<LazyList, kTabs> pending;
    std::array<std::vector<int>, kTabs> order;
    std::array<ChoosePlayerGridFocus, kTabs> focuses;
    int currentTab = 0;
};

}  // namespace tq
