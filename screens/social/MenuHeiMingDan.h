#pragma once
// The chat's blacklist screen, pushed over the privacy panel: the blacklisted users, read with
// getBlackList, in a lazily built list, each with a button that takes the user off the list
// (delBlack); the other rows then close up.
//
// Layout "res/uis/ccbChat_HeiMingDan.csb": scroll view "grid" (595 x 537). Rows
// "res/uis/ctrls/CtrlChatHeiItem.csb": "avatar", "name", "Button_YiChu".
#include <vector>

#include "getBlackList_types.h"
#include "ui/LazyList.h"
#include "ui/MenuCommon.h"
#include "ui/focus/keyControl_SigninReward.h"

namespace engine {
namespace ui {
class Button;
class ScrollView;
}  // namespace ui
}  // namespace engine

namespace tq {

class MenuHeiMingDan : public MenuCommon {
public:
    static constexpr const char* kLayout = "res/uis/ccbChat_HeiMingDan.csb";
    static constexpr const char* kRowLayout = "res/uis/ctrls/CtrlChatHeiItem.csb";
    static constexpr int kBlackListCode = 179;
    static constexpr int kDelBlackCode = 121;
    static constexpr float kRowHeight = 150.0f;
    static constexpr float kViewHeight = 537.0f;
    static constexpr float kInnerWidth = 595.0f;
    static constexpr int kRowsBeforeGrowing = 3;

    bool onInit() override;
    void onUpdate(float dt) override;
    void onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response) override;

    // Where row i of n stands.
    static engine::Vec2 rowPosition(int i, int n);
    void realcreateinfo(const JiLvinfo& row);
    void deleteMingDan();

    const std::vector<clubsim::structs::structBlackBrief>& getBlackList() const { return blackList; }
    const LazyList& getRows() const { return rows; }
    engine::ui::ScrollView* getGrid() const { return grid; }
    keyControl_SigninReward& getFocus() { return focus; }

private:
    void onRemove(engine::Ref* sender, engine::ui::TouchEventType type);
    void showEmptyNote(bool empty);

    std::vector<clubsim::structs::structBlackBrief> blackList;
    engine::ui::ScrollView* grid = nullptr;
    LazyList rows;
    keyControl_SigninReward focus;
    bool focusStarted = false;
    engine::ui::Button* removing = nullptr;
};

}  // namespace tq
