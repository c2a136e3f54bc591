#pragma once
// The player fragments: the general fragment count and four tabs of lazily built rows: the
// fragments with enough pieces for an exchange, those still being collected (some completable
// with general fragments, the others with a button that tells or shows where they drop), one
// clone row per kind of card of the team, and the free cards that can be broken down. An
// exchange turns pieces into a card (usePieces, 16); a clone buys a copy for general
// fragments (copyPlayer, 18); a disassembly breaks a card into its yield (disassemblyPlayers,
// 17); the drop finder asks for the stage (getTargetClub, 7), refreshes the friends
// (getFriends, 45) and opens the chapter map above the hub.
//
// Layout "res/uis/ccbFragment.csb": tab buttons "checkBox1" to "checkBox4" (tags 0 to 3), panels
// "tab1" to "tab4" with the lists "list1" to "list4", the notices "empty1", "empty2", "empty4",
// the badges "numItem1" ("num1") and "numItem2" ("num2"), the label "GeneralFragNum". Rows
// "res/uis/ctrls/CtrlFragmentListItem.csb" (timelines "collected", "collecting",
// "collectingGet", "collectedJoker", "clone") and "res/uis/ctrls/CtrlDisassembly.csb".
#include <array>
#include <map>
#include <vector>

#include "Player_types.h"
#include "goods_types.h"
#include "reward_types.h"
#include "screens/cards/MenuStorage.h"
#include "ui/LazyList.h"
#include "ui/MenuCommon.h"
#include "ui/ScreenOf.h"

namespace engine {
namespace ui {
class Button;
class ScrollView;
}  // namespace ui
}  // namespace engine

namespace tq {

// Clone rows: the highest general-fragment price first; disassembly rows: the lowest first.
bool compJoker(clubsim::structs::Player& a, clubsim::structs::Player& b);
bool compJokerTwo(clubsim::structs::Player& a, clubsim::structs::Player& b);
// Fragments by Rank, highest first, then by Quantity, highest first.
bool sortGoodsByRank(clubsim::structs::Goods* a, clubsim::structs::Goods* b);

class MenuFragment : public MenuCommon, public ScreenOf<ScreenType::MenuFragment> {
public:
    static constexpr const char* kLayout = "res/uis/ccbFragment.csb";
    static constexpr const char* kRowLayout = "res/uis/ctrls/CtrlFragmentListItem.csb";
    static constexpr const char* kDisassemblyLayout = "res/uis/ctrls/CtrlDisassembly.csb";
    static constexpr const char* kFragmentCardLayout = "res/uis/card/CardFragmentThin.csb";
    static constexpr const char* kPlayerCardLayout = "res/uis/card/CardPlayer.csb";
    static constexpr int kTargetCode = 7;
    static constexpr int kExchangeCode = 16;
    static constexpr int kDisassemblyCode = 17;
    static constexpr int kCloneCode = 18;
    static constexpr int kFriendsCode = 45;
    static constexpr int kTabs = 4;
    static constexpr float kListWidth = 1026.0f;
    static constexpr float kViewHeight = 550.0f;
    static constexpr int kRowsThatFit = 2;
    static constexpr float kRowHeight = 190.0f;
    static constexpr int kFragmentCategory = 4;

    // Where row i of n sits, and the inner height n rows take.
    static engine::Vec2 rowPosition(int i, int n);
    static float innerHeight(int n);
    // The general fragments that may stand in for missing pieces of the fragment (H of its
    // rank's JokerRate percent of Package; 0 for a rank without a rate, logged).
    static int jokerShare(const clubsim::structs::Goods& goods);

    ~MenuFragment() override;
    bool onInit() override;
    void onUpdate(float dt) override;
    void onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response) override;
    void left() override;
    void right() override;
    void up() override;
    void down() override;

    void onMode(engine::Ref* sender, engine::ui::TouchEventType type);
    void onExchange(engine::Ref* sender, engine::ui::TouchEventType type);
    void onCloneConfirm(engine::Ref* sender, engine::ui::TouchEventType type);
    void onClone();
    void onSelect(engine::Ref* sender, engine::ui::TouchEventType type);
    void onSplit();
    void onGet(engine::Ref* sender, engine::ui::TouchEventType type);

    void refreshJokerNum();
    void refreshCollectedFragList();
    void refreshCollectingFragList();
    void refreshCloneCardList();
    void refreshDisassemblyList();
    void removedisplayer();

    int getCurrentTab() const { return currentTab; }
    engine::ui::ScrollView* getList(int tab) const { return lists[size_t(tab)]; }
    const LazyList& getPending(int tab) const { return rows[size_t(tab)]; }
    StorageGridFocus& getTabFocus(int tab) { return focuses[size_t(tab)]; }
    // The built rows of a tab, in child order (each tagged with its goods or player id).
    std::vector<engine::Node*> builtRows(int tab) const;
    const std::map<int, int>& getSelection() const { return selection; }
    const std::map<int, clubsim::structs::Player>& getCloneBases() const { return cloneBases; }

private:
    void initbutton();
    // Clears a tab's focus and rows and queues the ids in order (extra: the row kind).
    void startRebuild(int tab, const std::vector<std::pair<int, int>>& entries, bool sizeAlways);
    void realcreatavatar(const JiLvinfo& row, int tab);
    void buildFragmentRow(engine::Node* row, int key, clubsim::structs::Goods& goods, int kind, int tab);
    void listen(engine::ui::Button* button, int tag,
                void (MenuFragment::*handler)(engine::Ref*, engine::ui::TouchEventType), int tab);
    void showBadge(int tab, int count);
    void showResult(clubsim::structs::structRewards& rewards);
    StorageGridFocus* activeFocus();
    void onExchangeAnswer(engine::HttpResponse* response);
    void onCloneAnswer(engine::HttpResponse* response);
    void onDisassemblyAnswer(engine::HttpResponse* response);
    void onTargetAnswer(engine::HttpResponse* response);
    void onFriendsAnswer(engine::HttpResponse* response);

    int currentTab = 0;
    std::array<bool, kTabs> rebuild{{false, false, true, true}};
    std::array<engine::ui::Button*, kTabs> tabButtons{};
    std::array<engine::ui::ScrollView*, kTabs> lists{};
    std::array<StorageGridFocus, kTabs> focuses;
    std::array<LazyList, kTabs> rows;
    std::map<int, int> selection;
    std::map<int, clubsim::structs::Player> cloneBases;
};

}  // namespace tq
