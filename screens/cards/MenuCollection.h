#pragma once
// The card collection: the cards the server lists for the user (getIllustrated2, 3) in five
// position tabs (all, forwards, midfielders, defenders, goalkeepers), four to a row, each card
// built when it scrolls into view. A card opens its large view (MenuCollectionInfo). The tabs
// are a column the remote walks with up and down; right takes the keys into the shown list and
// left (from its leftmost cards) gives them back to the tabs.
//
// Layout "res/uis/ccbCollection.csb": tab buttons "quanbu", "qianfeng", "zhongchang", "houwei",
// "menjiang", list views "l0" to "l4", back button "fanhui". Cards
// "res/uis/card/CardPlayer.csb" with their button "btnCardPlayer".
#include <array>
#include <map>
#include <vector>

#include "Player_types.h"
#include "ui/LazyList.h"
#include "ui/MenuCommon.h"
#include "ui/ScreenOf.h"
#include "ui/focus/keyControl_MenuSigninReward.h"

namespace engine {
namespace ui {
class Button;
class ScrollView;
}  // namespace ui
}  // namespace engine

namespace tq {

// A tab's list focus, which the screen installs (the keys go into the list) and drops (the keys
// go back to the tabs) while keeping its entries and its focused card.
class CollectionListFocus : public keyControl_MenuSigninReward {
public:
    void activate(KeyMgr* manager) { installIn(manager); }
    void drop() { uninstall(); }
    bool bound = false;
};

class MenuCollection : public MenuCommon, public ScreenOf<ScreenType::MenuCollection> {
public:
    static constexpr const char* kLayout = "res/uis/ccbCollection.csb";
    static constexpr const char* kCardLayout = "res/uis/card/CardPlayer.csb";
    static constexpr int kCollectionCode = 3;
    static constexpr int kTabs = 5;
    static constexpr float kListWidth = 1000.0f;
    static constexpr float kListHeight = 550.0f;
    static constexpr int kColumns = 4;
    static constexpr float kRowHeight = 220.0f;
    static constexpr float kColumnStep = 260.0f;
    static constexpr float kLeftMargin = 50.0f;
    static constexpr float kCardScale = 0.6f;
    // Two rows fit the view: a list of more cards grows (and scrolls).
    static constexpr int kCardsThatFit = 8;

    ~MenuCollection() override;
    bool onInit() override;
    void onUpdate(float dt) override;
    void onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response) override;
    void left() override;
    void right() override;
    void up() override;
    void down() override;

    void onall(engine::Ref* sender, engine::ui::TouchEventType type);
    void onqianfeng(engine::Ref* sender, engine::ui::TouchEventType type);
    void onzhongchang(engine::Ref* sender, engine::ui::TouchEventType type);
    void onhouwei(engine::Ref* sender, engine::ui::TouchEventType type);
    void onmenjiang(engine::Ref* sender, engine::ui::TouchEventType type);
    void oncardplayer(engine::Ref* sender, engine::ui::TouchEventType type);
    void closeallstartone(int tab);

    // Whether the player belongs to the tab's list (0 all, 1 forwards, 2 midfielders,
    // 3 defenders, 4 goalkeepers).
    static bool inTab(const clubsim::structs::Player& player, int tab);
    // Where card i of a list of n cards sits in the list's inner container.
    static engine::Vec2 cardPosition(int i, int n);

    int getCurrentTab() const { return currentTab; }
    const std::map<int32_t, clubsim::structs::Player>& getCollection() const { return collection; }
    const LazyList& getPending(int tab) const { return rows[size_t(tab)]; }
    engine::ui::ScrollView* getList(int tab) const { return lists[size_t(tab)]; }
    // The cards built in the tab's list, in child order (each tagged with its player id).
    std::vector<engine::Node*> builtCards(int tab) const;
    // The tab's focus state, or null before the tab was first selected.
    CollectionListFocus* getListFocus(int tab) {
        return focusMade[size_t(tab)] ? &focuses[size_t(tab)] : nullptr;
    }

private:
    void getCardConfig();
    void initbutton();
    void oninitallrole();
    void realcreatavatar(const JiLvinfo& row, int tab);
    void onTab(engine::Ref* sender, engine::ui::TouchEventType type, int tab);
    // The current tab's focus state while it has the keys, or null.
    CollectionListFocus* activeListFocus();

    std::map<int32_t, clubsim::structs::Player> collection;
    std::array<engine::ui::Button*, kTabs> tabButtons{};
    std::array<engine::ui::ScrollView*, kTabs> lists{};
    std::array<LazyList, kTabs> rows;
    // Members of the screen (a state lives as long as its screen); each is taken into use when
    // its tab is first selected.
    std::array<CollectionListFocus, kTabs> focuses;
    std::array<bool, kTabs> focusMade{};
    int currentTab = 0;
};

}  // namespace tq
