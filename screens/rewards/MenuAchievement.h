#pragma once
// The achievement screen of the hub's achievement button: the tree of tq::AchievementManager as
// a column of group buttons and, for the selected group, a horizontal list of its achievements,
// each at the star level it shows now, with its progress from the level's own progress script
// (run in the script engine), its bonus and its state. The one claim is claim-all
// (getAchievementReward, 85, achievement id 0): the granted levels are marked received in the
// manager's tree, the items showing them are filled again and the coins and diamonds gained
// shown. The screen sends nothing when it opens.
//
// Layout "res/uis/ccbAchievement.csb": the first group button "checkBox0" (the template of the
// others, with its red dot "count1" whose first child is the count), the claim-all button
// "alllingqu", the first group's list "n0" (the template of the others) inside "right", the
// group column "left_btns"; back "fanhui". Items "res/uis/ctrls/CtrlAchieveListItem.csb":
// "btnRewards", "name", "desc", the medals "icon0" and "icon2", "star0".."star2", "complete",
// "nodeBonus" with "bonusvalue" and "bonusIcon", the claim marker "btnshow", "progressItem" with
// "percent" and the bar "progress".
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "achievement_types.h"
#include "ui/LazyList.h"
#include "ui/MenuCommon.h"
#include "ui/focus/keyControl_MenuSigninReward.h"
#include "ui/focus/keyControl_ScrollView.h"

namespace engine {
namespace ui {
class Button;
class ScrollView;
}  // namespace ui
}  // namespace engine

namespace tq {

class MenuAchievement;

// The focus of one group's item list: the horizontal list state, whose Down hands the keys back
// to the screen's own claim-all button.
class keyControl_MenuAchievement : public keyControl_ScrollView {
public:
    // Detaches the owner's attached state (this one, as a rule); the key is consumed either way.
    int down() override;
    // Makes this the key manager's state again, keeping its focus (no entry is focused anew).
    void attach(KeyMgr* manager) { installIn(manager); }
    void detach() { uninstall(); }
    bool wasBound() const { return bound; }
    void bind(KeyMgr* manager, const engine::Vec2& origin) {
        bound = true;
        initex(manager, origin);
    }

    MenuAchievement* owner = nullptr;

private:
    bool bound = false;
};

class MenuAchievement : public MenuCommon {
public:
    static constexpr const char* kLayout = "res/uis/ccbAchievement.csb";
    static constexpr const char* kItemLayout = "res/uis/ctrls/CtrlAchieveListItem.csb";
    static constexpr const char* kCoinIcon = "res/images/ui/mainMenu/gold_ui_02.png";
    static constexpr const char* kDiamondIcon = "res/images/ui/mainMenu/gem_ui_02.png";
    static constexpr int kClaimCode = 85;

    // The group column: the vertical list state, which the screen attaches again (keeping its
    // focus) when the keys come back to it.
    class ColumnFocus : public keyControl_MenuSigninReward {
    public:
        void attach(KeyMgr* manager) { installIn(manager); }
    };

    MenuAchievement() = default;

    bool onInit() override;
    void onUpdate(float dt) override;
    void onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response) override;
    void left() override;
    void right() override;
    void up() override;

    void initbutton();
    void onType(engine::Ref* sender, engine::ui::TouchEventType type);
    void refreshAchievementList();
    void realcreateinfo(const JiLvinfo& info, keyControl_MenuAchievement& focus);
    void refreshdata(engine::Node* item, clubsim::structs::Achievement& achievement);
    void yijianlingqu(engine::Ref* sender, engine::ui::TouchEventType type);

    // For the tests: the selected group, the pending items of a group, the states.
    int getCurTypeIndex() const { return curTypeIndex; }
    bool getHasClaimable() const { return hasClaimable; }
    const std::vector<engine::ui::Button*>& getTypeButtons() const { return typeButtons; }
    const std::vector<JiLvinfo>& getPendingItems(int group) { return itemLists[group].pending(); }
    engine::ui::ScrollView* getTypeList(int group) const;
    ColumnFocus& getTypeColumnKeys() { return typeColumnKeys; }
    keyControl_MenuAchievement& getTypeListKeys(int group) { return typeListKeys[group]; }

    float listWidth = 1010.0f;
    float listHeight = 443.0f;
    int itemsWithoutScroll = 4;
    float itemWidth = 230.0f;
    float typeColumnTop = 600.0f;
    float typeButtonPitch = 90.0f;

private:
    std::vector<engine::ui::Button*> typeButtons;
    // The item list of each group, by group index (0 is the layout's "n0").
    std::vector<engine::ui::ScrollView*> typeLists;
    int curTypeIndex = 0;
    ColumnFocus typeColumnKeys;
    std::map<int, keyControl_MenuAchievement> typeListKeys;
    std::map<int, LazyList> itemLists;
    // Every star level of the tree: its group and achievement ids, by star achievement id.
    std::map<int16_t, std::pair<int16_t, int16_t>> starIndex;
    std::map<int16_t, engine::Node*> starRows;
    bool hasClaimable = false;
};

}  // namespace tq
