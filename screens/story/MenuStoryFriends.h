#pragma once
// The friends who stand on a chapter or a stage, as a grid of avatars and names (three columns,
// cells built as they scroll into view); choosing one opens that user's detail. The chapter map
// and the stage map open it for two or more friends and hand it the list with setFriends
// between setInitParams and onInit.
//
// Layout "res/uis/ccbStoryFriends.csb": scroll view "grdFriends". Cells
// "res/uis/ctrls/CtrlStoryFriendItem.csb": button "onSelect", node "avatar", text "name".
#include <functional>

#include "game/GlobalData.h"
#include "ui/LazyList.h"
#include "ui/MenuCommon.h"
#include "ui/ScreenRoles.h"
#include "ui/focus/keyControl_SigninReward.h"

namespace engine {
class Node;
namespace ui {
class Button;
class ScrollView;
}  // namespace ui
}  // namespace engine

namespace tq {

// The grid's focus state: the row state of the reward lists, whose left and right page a row's
// reward strip. The friends' cells have no strip, so there left and right move between the
// columns as the grid moves do; otherwise the remote would only ever reach the first column.
class StoryFriendsFocus : public keyControl_SigninReward {
public:
    int left() override;
    int right() override;
};

class MenuStoryFriends : public MenuCommon, public FriendsGridEntry {
public:
    static constexpr const char* kLayout = "res/uis/ccbStoryFriends.csb";
    static constexpr const char* kCellLayout = "res/uis/ctrls/CtrlStoryFriendItem.csb";

    // The friends standing on a chapter or a stage: two or more in this grid, pushed; one in the
    // user detail; none, nothing.
    static void show(const GlobalData::Friends_t& friends);
    // The friends' badge ("favatarsnodeparent") of a chapter card or a stage button: hidden, with
    // its button "btnSelectFriends", when no friend stands there; otherwise shown with the one
    // friend's avatar ("favatar") and name, or with the first friend's avatar ("nodeMulti") and
    // text 95 with the count. The badge's tag is the count. The button carries the tag given and
    // opens this popup for friendsOf(tag) when touched. The button, or null when hidden.
    using FriendsOf = std::function<GlobalData::Friends_t(int tag)>;
    static engine::ui::Button* showBadge(engine::Node* group, const GlobalData::Friends_t& friends, int tag,
                                         FriendsOf friendsOf);
    // The notice of the chapter and stage maps that the user's stages overtook friends (texts
    // 121 and 120 with the count and its reward), shown once for the count stored; the count is
    // cleared. True when it showed.
    static bool noticeSurpassed();

    virtual GlobalData::Friends_t getFriends() const { return friends; }
    void setFriends(const GlobalData::Friends_t& list) override { friends = list; }

    bool onInit() override;
    void onUpdate(float dt) override;

    void initFriends();
    void realcreateinfo(const JiLvinfo& cell);
    void onSelect(engine::Ref* sender, engine::ui::TouchEventType type);

    // Where the cell of friend b of n sits in the grid.
    static engine::Vec2 cellPosition(int b, int n);
    const LazyList& getCells() const { return cells; }
    StoryFriendsFocus& getFocus() { return focus; }

private:
    GlobalData::Friends_t friends;
    float viewWidth = 600.0f;
    float viewHeight = 600.0f;
    int threshold = 9;
    float cellWidth = 200.0f;
    float cellHeight = 200.0f;
    int columns = 3;
    LazyList cells;
    StoryFriendsFocus focus;
    engine::ui::ScrollView* grid = nullptr;
    bool focusStarted = false;
};

}  // namespace tq
