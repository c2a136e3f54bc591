#pragma once
// The stage map of the current chapter: the chapter's stages as buttons on a wide map picture,
// linked by paths in the order of play, each with its number, stars or lock, the next stage's
// marker and the friends who stand on it. A reachable stage asks the server for its opponent
// (getClubTeam, 8); the answer goes to the state store and the stage detail opens. A stage that
// another screen asked for (DirectStageId) opens by itself. The reward panel shows what the
// chapter gives and claims its full-star diamonds (receiveChapterHardMoney, 98). Leaving the map
// plays the chapter map's zoom-out.
//
// Layout "res/uis/ccbStageMenu.csb": "chapterName", "chapterDesc", "nodeStar", "starNum",
// horizontal list "map1", "nodeRewards", "shine". Map pictures "res/uis/ccbStageMap%d.csb" and
// "res/uis/ccbStageActivityMap%d.csb" (anchors "stage%d"); stage button
// "res/uis/ctrls/CtrlStagrBtn.csb" ("index", "direvozo", "passed", "curStageBtn",
// "favatarsnodeparent", "btnSelectFriends", "favatar", "nodeMulti", "avatar", "fname";
// animations "noStar", "curStage", "star1" to "star3", "locked"); path
// "res/uis/ctrls/CtrlDotPath.csb" ("dots", animation "default"); reward panel
// "res/uis/ctrls/CtrlChapterReward.csb" ("nodeCard%d", "diamond", "btnGetReward"; animations
// "cards", "diamond"). Neighbours of the stage buttons: "res/texts/MenuStage.json".
#include <map>
#include <string>

#include "platform/engine/Color.h"
#include "screens/story/StoryFocus.h"
#include "ui/MenuCommon.h"
#include "ui/ScreenOf.h"
#include "ui/focus/keyControl_gezi.h"
#include "ui/focus/key_config.h"

namespace engine {
namespace ui {
class ScrollView;
}  // namespace ui
}  // namespace engine

namespace tq {

class MenuStage : public MenuCommon, public ScreenOf<ScreenType::MenuStage> {
public:
    static constexpr const char* kLayout = "res/uis/ccbStageMenu.csb";
    static constexpr const char* kMapLayout = "res/uis/ccbStageMap%d.csb";
    static constexpr const char* kEventMapLayout = "res/uis/ccbStageActivityMap%d.csb";
    static constexpr const char* kButtonLayout = "res/uis/ctrls/CtrlStagrBtn.csb";
    static constexpr const char* kDotPathLayout = "res/uis/ctrls/CtrlDotPath.csb";
    static constexpr const char* kRewardLayout = "res/uis/ctrls/CtrlChapterReward.csb";
    static constexpr const char* kNeighbourFile = "res/texts/MenuStage.json";
    static constexpr int kClubTeamCode = 8;
    static constexpr int kChapterDiamondsCode = 98;
    // The number of card slots of the reward panel's layout.
    static constexpr int kRewardSlots = 3;

    ~MenuStage() override;
    bool onInit() override;
    void onEnterExt() override;
    void onUpdate(float dt) override;
    void onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response) override;
    void onBack(engine::Ref* sender, engine::ui::TouchEventType type) override;
    // The key manager's down and up: to the reward panel's claim button and back to the map.
    void down() override;
    void up() override;

    void initMap();
    // A solid segment (in the colour) or a dotted path from the anchor to the previous one.
    void drawPath(engine::Node* anchor, engine::Node* previous, const engine::Color4F& colour, bool dotted);
    void onStage(engine::Ref* sender, engine::ui::TouchEventType type);
    // The reward panel for the chapter as it stands (on every enter).
    void setRewards();
    void onGetReward(engine::Ref* sender, engine::ui::TouchEventType type);

    // The stage button of the stage id, or null.
    engine::Node* getStageButton(int stageId) const;
    engine::Node* getMapPicture() const { return mapPicture; }
    engine::Node* getRewardPanel() const { return rewardPanel; }
    const std::string& getFocusName() const { return focusName; }
    int getTotalStars() const { return totalStars; }
    StoryFocus<key_config>& getMapFocus() { return mapFocus; }
    StoryFocus<keyControl_gezi>& getRewardFocus() { return rewardFocus; }

private:
    // The getClubTeam request of the stage (its list index and id), with the loading panel.
    void requestClubTeam(int index, int stageId);
    void showFriends(engine::Node* button, engine::Node* anchor, int stageId);
    void answerClubTeam(engine::HttpResponse* response);
    void answerChapterDiamonds(engine::HttpResponse* response);

    engine::Node* rewardPanel = nullptr;
    std::map<int, engine::Node*> stageButtons;
    std::string focusName;
    StoryFocus<key_config> mapFocus;
    StoryFocus<keyControl_gezi> rewardFocus;
    engine::ui::ScrollView* mapList = nullptr;
    engine::Node* mapPicture = nullptr;
    int totalStars = 0;
};

}  // namespace tq
