#pragma once
// The entry of player development: a vertically scrolling grid of all the user's cards, best
// first (compSortValueThree), six to a row, built as the rows scroll into view. Choosing a card
// opens the development mode menu for it; the switch button and the remote's function key cycle
// what every card shows under its picture (level, rank stars, flair grade). The main hub opens
// it from club level 3. It asks the server for the cards' states first (getUserPlayerState, 2)
// to mark the cards in a line-up, in a training room or locked.
//
// Layout "res/uis/ccbPlayerGrid.csb": scroll view "cardGrid" (446 high), button
// "btnSwitchInfo", back button "fanhui". Cards "res/uis/card/CardInStorageItem.csb": "nodeCard"
// (the card and its "btnCardPlayer"), "btnDetail", marks "mask", "using", "training", "locked",
// texts "type", "level", node "nodeRank"; animations "info2", "info3", "info6".
#include <vector>

#include "Player_types.h"
#include "ui/LazyList.h"
#include "ui/MenuCommon.h"
#include "ui/ScreenOf.h"
#include "ui/focus/keyControl_MenuSigninReward.h"

namespace engine {
namespace ui {
class ScrollView;
}  // namespace ui
}  // namespace engine

namespace tq {

// Descending by the store's sort value: maximum rank (even values counting as the next odd
// one), then rank, breakthrough and level.
bool compSortValueThree(clubsim::structs::Player& first, clubsim::structs::Player& second);

// The grid's focus state, which the screen drops (the switch button takes the focus) and takes
// up again (the focus where it was) as the remote moves between the button and the grid.
class PlayerGridFocus : public keyControl_MenuSigninReward {
public:
    // The grid follows the focused card's pointer to this line, so the top row shows whole.
    static constexpr float kFollowLineY = 334.0f;

    PlayerGridFocus() { centerPos = engine::Vec2(682.0f, kFollowLineY); }
    // Makes this the manager's state again, keeping its entries and focus.
    void activate(KeyMgr* manager) { installIn(manager); }
    // Hands the keys back to the manager, keeping the entries.
    void drop() { uninstall(); }
};

class MenuUpdatePlayers : public MenuCommon, public ScreenOf<ScreenType::MenuUpdatePlayers> {
public:
    static constexpr const char* kLayout = "res/uis/ccbPlayerGrid.csb";
    static constexpr const char* kCardLayout = "res/uis/card/CardInStorageItem.csb";
    static constexpr int kStatesCode = 2;
    static constexpr int kColumns = 6;
    static constexpr float kRowHeight = 230.0f;
    static constexpr float kColumnWidth = 180.0f;
    static constexpr float kViewWidth = 10800.0f;
    static constexpr float kViewHeight = 446.0f;
    // Up to this many cards the grid keeps its own size and does not scroll.
    static constexpr int kCardsThatFit = 12;

    bool onInit() override;
    void onEnterExt() override;
    void onUpdate(float dt) override;
    void onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response) override;
    void keyFunctionClicked() override;
    void up() override;
    void down() override;

    void initbutton();
    void setCardGrid();
    void realcreateinfo(const JiLvinfo& row);
    void setCardItem(engine::Node* card);
    void onCardPlayer(engine::Ref* sender, engine::ui::TouchEventType type);
    void onSwitchInfo(engine::Ref* sender, engine::ui::TouchEventType type);

    // Where card j of n sits in the grid's inner container.
    static engine::Vec2 cardPosition(int j, int n);

    int getInfoMode() const { return infoMode; }
    // The built cards, in child order (each tagged with its PlayerId).
    std::vector<engine::Node*> builtCards() const;
    const LazyList& getRows() const { return rows; }
    PlayerGridFocus& getGridFocus() { return gridFocus; }
    engine::ui::ScrollView* getGrid() const { return grid; }

private:
    // The next info mode on every built card.
    void switchInfo();
    // Drops the cards and the pending rows of players no longer in the user team.
    void forgetRemovedPlayers();

    PlayerGridFocus gridFocus;
    LazyList rows;
    int infoMode = 0;
    engine::ui::ScrollView* grid = nullptr;
    bool gridFocusBound = false;
};

}  // namespace tq
