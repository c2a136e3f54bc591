#pragma once
// The large view of one card (the store's current player): picture, rank stars, level,
// condition, the four abilities, flair, the positions it plays and its five skill slots with a
// tip for each. An own card opened from the card draw (open mode 1) or the storage (2) also
// offers lock/unlock (lockUnlockPlayer, 148: the server toggles), sale (through the opener's
// chushouplayercard) and the development menu; from the squad screens (0) it only shows.
//
// Layout "res/uis/ccbPlayerCardDetailLarge.csb": buttons "skill1" to "skill5" (tags 0 to 4,
// each with a name and a level label), "btnUpdate", "btnLock" (first child: the unlocked
// image), "btnchushou"; "tagLock", "nodeState", card "touxiang" (sprite "property"), labels
// "level", "flair", "Attack", "Control", "Defence", "GKAbility", holders "Rank" and "state",
// position markers "GK" ... "RFR", tags "posTag1" to "posTag4", the tip panel "PopUpTips"
// ("skillname", "skilllevel", "skilldesc"), back button "fanhui".
#include "Player_types.h"
#include "ui/MenuCommon.h"
#include "ui/ScreenOf.h"
#include "ui/ScreenRoles.h"

namespace tq {

class MenuPlayerDetail : public MenuCommon,
                         public PlayerDetailEntry,
                         public ScreenOf<ScreenType::MenuPlayerDetail> {
public:
    static constexpr const char* kLayout = "res/uis/ccbPlayerCardDetailLarge.csb";
    static constexpr const char* kRankLayout = "res/uis/ctrls/CtrlRankStarsBig.csb";
    static constexpr const char* kStateLayout = "res/uis/ctrls/CtrlPlayerState.csb";
    static constexpr int kLockCode = 148;
    // Where the skill tip waits while no tip shows.
    static const engine::Vec2 kTipsAway;

    // The open mode the next detail screen takes (0 squad screens, 1 card draw, 2 storage).
    static int s_openMode;

    MenuPlayerDetail();

    bool onInit() override;
    void onEnterExt() override;
    void onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response) override;
    // The openers that reach the screen through the table set the mode here as well.
    void setOpenMode(int mode) override { openMode = mode; }
    int getOpenMode() const { return openMode; }

    void initbutton();
    void setLockState();
    void setPlayerInfo();
    void onSkill(engine::Ref* sender, engine::ui::TouchEventType type);
    void onUpdate(engine::Ref* sender, engine::ui::TouchEventType type);
    void onLock(engine::Ref* sender, engine::ui::TouchEventType type);
    void onchushou(engine::Ref* sender, engine::ui::TouchEventType type);
    using MenuCommon::onUpdate;

    const clubsim::structs::Player& getPlayer() const { return player; }
    // The lock button's unlocked-state image: the first child the layout gave it.
    static engine::Node* unlockedImage(engine::Node* lock);
    // The coins the card sells for; 0 and false when the price table has no cell for it (logged).
    static bool salePrice(const clubsim::structs::Player& card, int& price);

private:
    void sell();

    engine::Node* tips = nullptr;
    int openMode = 0;
    clubsim::structs::Player player;
    QuorvelLib::Scene* saleParent = nullptr;
};

}  // namespace tq
