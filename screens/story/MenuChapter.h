#pragma once
// The chapter map, the entry of the story campaign: one tab per campaign (normal, hard, event)
// with a horizontal row of chapter cards (name, picture, stars, full-star badge, the friends who
// stand on one of its stages, and for event chapters the countdown of their time rule). Choosing
// an unlocked chapter stores it as the current chapter, zooms into its card and pushes the stage
// map; the stage map calls startZoomOut when it is left. While it runs it opens the chapter
// rewards popup (once per chapter map), shows the notice about overtaken friends, opens a stage
// that another screen asked for (DirectStageId) within its first second, and keeps the event
// countdowns every second.
//
// Layout "res/uis/ccbChapterMenu.csb": buttons "btnNormal", "btnHard", "btnActivity"; text
// "helpMsg"; horizontal lists "map1" to "map3" (one per tab); animations "ZoomIn", "ZoomOut".
// Card "res/uis/ctrls/CtrlChapterListItem.csb" (its first child is the card's body): "nodeBtn",
// "chapterName", "chBtn", "elite", "chImage", "CCRotatingNode", "nodeStar", "starNum",
// "nodeFullStarReward", "newChapter", "favatarsnodeparent", "btnSelectFriends", "favatar",
// "nodeMulti", "avatar", "fname", "nodeTimer", "timerName", "timer"; animations "default",
// "locked", "activity", "ZoomIn", "ZoomOut", "activityZoomOut", "flag".
#include <map>
#include <vector>

#include "Chapter_types.h"
#include "game/GlobalData.h"
#include "screens/story/keyControl_MenuChapter.h"
#include "ui/MenuCommon.h"
#include "ui/ScreenOf.h"

namespace engine {
namespace ui {
class Button;
class ScrollView;
}  // namespace ui
}  // namespace engine

namespace tq {

class MenuChapter : public MenuCommon, public ScreenOf<ScreenType::MenuChapter> {
public:
    static constexpr const char* kLayout = "res/uis/ccbChapterMenu.csb";
    static constexpr const char* kCardLayout = "res/uis/ctrls/CtrlChapterListItem.csb";
    static constexpr int kTimeRulesCode = 6;
    static constexpr int kTabCount = 3;
    static constexpr float kFirstCardX = 225.0f;
    static constexpr float kCardStep = 455.0f;

    ~MenuChapter() override;
    bool onInit() override;
    void onEnterExt() override;
    void onExitExt() override;
    void onUpdate(float dt) override;
    void onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response) override;
    // The key manager's up and down: between the tab buttons and the current tab's cards.
    void up() override;
    void down() override;

    void initbutton();
    void onNormal(engine::Ref* sender, engine::ui::TouchEventType type);
    void onHard(engine::Ref* sender, engine::ui::TouchEventType type);
    void onActivity(engine::Ref* sender, engine::ui::TouchEventType type);
    // Highlights the tab of the current mode (the tab index follows modes 0 to 2).
    void resetTabs();
    // Shows the current tab's list and builds it the first time.
    void initChapterMap();
    void realsetdata(engine::Node* card, int index);
    void onChapter(engine::Ref* sender, engine::ui::TouchEventType type);
    // The friends on the chapter's stages, stage by stage.
    GlobalData::Friends_t getFriendsOnChapter(clubsim::structs::ChapterInfo& chapter);
    void updateChapterStars();
    void startZoomIn();
    void onZoomIn();
    void startZoomOut();
    void onZoomOut();
    // The card's countdown of the chapter's time rule; 0 when the rule has run out (the card is
    // left as it was), else 1.
    int updateChapterTimer(engine::Node* card, int chapterId);
    void onUpdatePreSecond(float dt);

    int getTabIndex() const { return tabIndex; }
    bool isInputEnabled() const { return inputEnabled; }
    // The list index of the tab's last unlocked chapter (0 when none was recorded).
    int getLastUnlocked(int tab) { return lastUnlocked[tab]; }
    engine::ui::ScrollView* getList(int tab) const;
    keyControl_MenuChapter& getListFocus(int tab) { return listFocus[tab]; }
    // The card of the chapter index in the current tab's list, or null.
    engine::Node* getCard(int index) const;
    bool hasRequestedTimeRules() const { return timeRulesRequested; }

private:
    // The body of onNormal once the tab is to be opened.
    void openNormalTab();
    // Sends the time-rules request; with the loading panel when asked.
    void requestTimeRules(bool withHint);
    engine::ui::ScrollView* currentList() const;
    // Whether the event chapter is open now by its time rule (a chapter without one is open).
    bool isEventChapterOpen(int chapterId) const;
    void showFriends(engine::Node* card, int index, float buttonRotation);

    float listHeight = 768.0f;
    int visibleCount = 3;
    int tabIndex = 0;
    bool inputEnabled = true;
    // Set while onInit opens the stored tab through its handler: the tab opens without a click.
    bool opening = false;
    std::vector<engine::ui::Button*> tabButtons;
    std::map<int, int> lastUnlocked;
    bool firstSecondDone = false;
    std::map<int, keyControl_MenuChapter> listFocus;
    bool timeRulesRequested = false;
    // The chapter rewards popup goes up at most once per chapter map.
    bool chapterRewardsShown = false;
};

}  // namespace tq
