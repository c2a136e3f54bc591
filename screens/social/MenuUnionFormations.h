#pragma once
// Every formation of the game as a two-column grid of tiles (the user's own first, then those to
// buy for diamonds), with the chosen one's name, description and state beside it. An owned
// formation is applied, a missing one bought (27) and then applied. What applying means depends
// on the screen below: the line-up takes the formation and this screen closes; the guild
// formation view has it voted for the guild (78), the guild read again (70) and then closes.
// The openers give the formation in use on their side with setCurrentFormation first.
//
// Layout "res/uis/ccbUnionFormations.csb": "curFormationActor" (large preview), buttons
// "btnChange" and "btnBuy", scroll view "grid", labels "curName", "desc", "lblInUsing", node
// "Node_jiesuo" (the lock of a formation not owned), "nodeHardMoney" (the diamond bar), back
// button "fanhui". Tiles "res/uis/ccbFormationTag.csb": button "onSelectFormation", labels "name"
// and "price", nodes "buy" (the price group), "iconSelect" (the in-use mark) and "nodePreview".
// Previews "res/uis/ccbFormationPreviews.csb": one animation per formation name.
#include "ui/LazyList.h"
#include "ui/MenuCommon.h"
#include "ui/ScreenOf.h"
#include "ui/ScreenRoles.h"
#include "ui/focus/keyControl_MenuSigninReward.h"

namespace engine::ui {
class Button;
class ScrollView;
}  // namespace engine::ui

namespace tq {

// The tiles' focus state; the screen hands the arrows between it and its two buttons.
class UnionFormationsFocus : public keyControl_MenuSigninReward {
public:
    // The grid follows the focus towards this point, beside the screen's detail.
    UnionFormationsFocus() { centerPos = engine::Vec2(400, 344); }
    // Makes the state the active one again, its entries and focus kept.
    void activate(KeyMgr* manager) { installIn(manager); }
    // Hands the keys back to the screen's own controls, the entries kept.
    void release() { uninstall(); }
};

class MenuUnionFormations : public MenuCommon,
                            public UnionFormationsEntry,
                            public ScreenOf<ScreenType::MenuUnionFormations> {
public:
    static constexpr const char* kLayout = "res/uis/ccbUnionFormations.csb";
    static constexpr const char* kTileLayout = "res/uis/ccbFormationTag.csb";
    static constexpr const char* kPreviewLayout = "res/uis/ccbFormationPreviews.csb";
    static constexpr int kBuyCode = 27;
    static constexpr int kVoteCode = 78;
    static constexpr int kGuildDetailCode = 70;

    // The formation in use on the opener's side; kept after the screen closes.
    static int s_curFormationId;
    static void setCurrentFormationId(int id) { s_curFormationId = id; }
    // UnionFormationsEntry: the same, for openers of other subsystems.
    void setCurrentFormation(int formationId) override { setCurrentFormationId(formationId); }

    // The arrows the tiles' state passes on: Left makes the tiles' state the active one when it
    // is not and holds a tile; Right hands the keys to "btnChange", else "btnBuy", when shown.
    void left() override;
    void right() override;

    bool onInit() override;
    void onUpdate(float dt) override;
    void onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response) override;

    void initbutton();
    void initFormationList();
    void updateFormationInfo(int id);
    void realcreateinfo(const JiLvinfo& tile);
    void onBuyFormation();
    // Applies the selected formation as the screen below means it.
    void doCustomCallback();

    void onChange(engine::Ref* sender, engine::ui::TouchEventType type);
    void onBuy(engine::Ref* sender, engine::ui::TouchEventType type);
    void onSelectFormation(engine::Ref* sender, engine::ui::TouchEventType type);

    int getSelectedId() const { return selectedId; }
    const LazyList& getTiles() const { return tiles; }
    UnionFormationsFocus& getListFocus() { return listFocus; }

    // Where tile i of n sits in the grid.
    static engine::Vec2 tilePosition(int i, int n);

private:
    bool owns(int id) const;

    float gridWidth = 530.0f;
    float gridHeight = 510.0f;
    int singleScreenLimit = 4;
    engine::ui::Button* changeButton = nullptr;
    engine::ui::Button* buyButton = nullptr;
    engine::ui::ScrollView* grid = nullptr;
    UnionFormationsFocus listFocus;
    LazyList tiles;
    int selectedId = -1;
    int columns = 2;
    float rowHeight = 219.0f;
    float columnWidth = 260.0f;
    bool listFocusStarted = false;
    bool buying = false;
};

}  // namespace tq
