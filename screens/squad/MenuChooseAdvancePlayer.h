#pragma once
// The offering picker of an advance: a vertically scrolling grid, four to a row, of the squad's
// cards that may be offered for the card being advanced (s_targetPlayerId): of its kind
// (UniqueID), of at least the rank its step needs, free (no state flag), not the card itself
// and not chosen for another slot. The player selects one, may open its detail, and confirms;
// the choice goes back to the advancing screen beneath (its parent scene). One choice per
// opening; back hands nothing back.
//
// Layout "res/uis/ccbChooseAdvanceCard.csb": button "onOk", scroll view "grid" (820 x 380),
// marker "empty". Cells "res/uis/card/CardPlayerSelect.csb": "btnCardPlayer", "card",
// "btnDetail", marks "selected", "nodeLevel", "using", "training", "locked".
#include <vector>

#include "Player_types.h"
#include "ui/LazyList.h"
#include "ui/MenuCommon.h"
#include "ui/focus/keyControl_MenuSigninReward.h"

namespace engine {
namespace ui {
class ScrollView;
}  // namespace ui
}  // namespace engine

namespace tq {

// Descending by the store's sort value.
bool compSortValueTHree(clubsim::structs::Player& first, clubsim::structs::Player& second);

// The grid's focus, which the screen hands the keys to (up from OK) and takes them from (down).
class OfferingGridFocus : public keyControl_MenuSigninReward {
public:
    OfferingGridFocus() { centerPos = engine::Vec2(682.0f, 344.0f); }
    void activate(KeyMgr* manager) { installIn(manager); }
    void drop() { uninstall(); }
};

class MenuChooseAdvancePlayer : public MenuCommon {
public:
    static constexpr const char* kLayout = "res/uis/ccbChooseAdvanceCard.csb";
    static constexpr const char* kCellLayout = "res/uis/card/CardPlayerSelect.csb";
    static constexpr int kColumns = 4;
    static constexpr float kRowPitch = 220.0f;
    static constexpr float kColumnPitch = 222.0f;
    static constexpr float kViewWidth = 820.0f;
    static constexpr float kViewHeight = 380.0f;

    // The card being advanced, set by the opener.
    static int s_targetPlayerId;

    virtual int getSelectPlayerId() const { return selectedPlayerId; }
    virtual void setSelectPlayerId(int id) { selectedPlayerId = id; }
    virtual const std::vector<int>& getUsedPlayers() const { return usedPlayers; }
    virtual void setUsedPlayers(const std::vector<int>& used) { usedPlayers = used; }
    void up() override;
    void down() override;

    bool onInit() override;
    void onUpdate(float dt) override;

    void initbutton();
    void initPlayers();
    void realcreateinfo(const JiLvinfo& cell);
    void onOk(engine::Ref* sender, engine::ui::TouchEventType type);
    void onCardPlayerone(engine::Ref* sender, engine::ui::TouchEventType type);
    void onCardPlayer(engine::Ref* sender, engine::ui::TouchEventType type);

    // Where candidate i of n sits in the grid's inner container.
    static engine::Vec2 cellPosition(int i, int n);
    // The built cells in child order (each tagged with its PlayerId).
    std::vector<engine::Node*> builtCells() const;
    const LazyList& getCells() const { return cells; }
    engine::ui::ScrollView* getGrid() const { return grid; }
    OfferingGridFocus& getGridFocus() { return gridFocus; }

private:
    int selectedPlayerId = -1;
    std::vector<int> usedPlayers;
    OfferingGridFocus gridFocus;
    bool gridFocusBound = false;
    LazyList cells;
    engine::ui::Button* selectedCard = nullptr;
    engine::ui::ScrollView* grid = nullptr;
};

}  // namespace tq
