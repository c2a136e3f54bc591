#pragma once
// The avatar picker that the profile opens: the server's catalogue with the user's ownership
// flags, filed under four tabs by type (free, elite, star, legend), each a grid of three
// columns built lazily while it scrolls. An owned avatar is chosen at once; one not owned asks
// to confirm its price in diamonds first. An accepted choice becomes the club's picture in the
// state store and the saved account store, and the picker closes.
//
// Remote: up and down move among the tab buttons; right enters the current tab's grid (when it
// holds an avatar), where the arrows move over the grid; a left that finds nothing more to the
// left in the grid goes back to the tab buttons.
//
// Layouts "res/uis/ccbChooseAvatarFlat.csb" (tab buttons "btnFree", "btnElite", "btnStar",
// "btnLengend", marker "curChoice", lists "l0" to "l3") and "res/uis/ctrls/CtrlAvatarItemFlat.csb"
// (children "avatar", "prizeNode" with "prize", "click", "secret", "name", button "onSelect").
#include <array>

#include "ui/LazyList.h"
#include "ui/MenuCommon.h"
#include "ui/focus/keyControl_MenuSigninReward.h"

namespace engine {
namespace ui {
class ScrollView;
}  // namespace ui
}  // namespace engine

namespace tq {

class MenuChooseAvatar : public MenuCommon {
public:
    static constexpr const char* kLayout = "res/uis/ccbChooseAvatarFlat.csb";
    static constexpr const char* kItemLayout = "res/uis/ctrls/CtrlAvatarItemFlat.csb";
    static constexpr int kCatalogueCode = 107;
    static constexpr int kChoiceCode = 108;
    static constexpr const char* kPriceMark = "prize";
    // The grid: a 780 by 580 view, rows of 190, three columns of 260 from x 50; a tab of ten
    // avatars or more scrolls in a container grown to its rows.
    static constexpr float kViewWidth = 780.0f;
    static constexpr float kViewHeight = 580.0f;
    static constexpr int kScrollThreshold = 10;
    static constexpr int kColumns = 3;
    static constexpr float kRowHeight = 190.0f;
    static constexpr float kColumnWidth = 260.0f;
    static constexpr float kLeftMargin = 50.0f;
    static constexpr int kTypes = 4;
    static constexpr int kPurchaseDialog = 0;
    static constexpr int kAcceptButton = 10;

    // The grid focus state of one tab, which the screen can leave without forgetting its
    // entries.
    class AvatarGrid : public keyControl_MenuSigninReward {
    public:
        void leave() { uninstall(); }
    };

    MenuChooseAvatar();

    bool onInit() override;
    void onUpdate(float dt) override;
    void onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response) override;
    void SolveConfirmDialogResult(int dialogId, int buttonCode, int param) override;
    void left() override;
    void right() override;
    void up() override;
    void down() override;

    void getAvatarSystem();
    void initbutton();
    void onLengend(engine::Ref* sender);
    void onStar(engine::Ref* sender);
    void onElite(engine::Ref* sender);
    void onFree(engine::Ref* sender);
    // Shows the list of the type and makes it the current tab.
    void initAvatars(int type);
    // Plans every tab's rows from the catalogue.
    void getallavatar();
    void realcreatavatar(const JiLvinfo& row, AvatarGrid& grid);
    void onSelect(engine::Ref* sender);
    void selectAvatar();

    int getCurrentTab() const { return currentTab; }
    int getSelectedAvatarId() const { return selectedAvatarId; }
    const LazyList& pendingRows(int type) const { return rows[static_cast<size_t>(type)]; }
    AvatarGrid& grid(int type) { return grids[static_cast<size_t>(type)]; }
    engine::ui::ScrollView* list(int type) const { return lists[static_cast<size_t>(type)]; }
    // The grid state the remote is in, or null on the tab buttons.
    AvatarGrid* activeGrid() const { return inGrid; }

private:
    void onTab(engine::Ref* sender, int type);
    void leaveGrid();

    int currentTab = 0;
    int selectedAvatarId = -1;
    std::array<AvatarGrid, kTypes> grids;
    std::array<LazyList, kTypes> rows;
    std::array<engine::ui::ScrollView*, kTypes> lists{};
    AvatarGrid* inGrid = nullptr;
    // A choice sent and not yet answered: no second one meanwhile.
    bool choicePending = false;
};

}  // namespace tq
