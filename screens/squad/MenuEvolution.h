#pragma once
// Rank-up and breakthrough: one card of the squad goes one rank up, below its own maximum rank
// (rank-up, mode 3) or past it where the configuration allows (breakthrough, mode 4). Both take
// one uniform of the next rank for each of the five suit slots and coins; a breakthrough takes
// general fragments too. The screen shows the card now and after the step, the skill the new
// rank opens, the costs and the five slots; every empty slot's "btnGet" says where its uniform
// drops, or jumps to that stage on the chapter map once one of its drop stages is reached.
// It sends rankUp (21) or breakthrough (23), mirrors the answer and flips the card. The arrows
// switch to the previous or next card of the squad. The development mode menu opens it.
//
// Layout "res/uis/ccbEvolution.csb" (animations "rankUp", "break"): "title", "rankupEffect",
// "ability" ("attack1".."gkAbility1", "attack2".."gkAbility2"), "PopUpTips" ("skillname",
// "skilllevel", "skilldesc"), "using", "training", "curRank", "nextRank", "card1", "card2",
// "nodeCard1", "costCoin", "costFrag", "topRank", the buttons "btnRankUp", "btnBreak",
// "btnNewSkill" ("skilllevel", "skillname"), "btnLeftMove", "btnrmove", the holders "suit1" to
// "suit5". Suit widgets "res/uis/card/CardSuit.csb": "btnGet", "chiyou", "nodeNum" ("num"),
// "card".
#include <array>
#include <string>

#include "Player_types.h"
#include "ui/MenuCommon.h"
#include "ui/ScreenOf.h"
#include "ui/ScreenRoles.h"
#include "ui/focus/keyControl_gezi_MenuFormation.h"

namespace tq {

class MenuEvolution : public MenuCommon,
                      public PlayerDevelopmentEntry,
                      public ScreenOf<ScreenType::MenuEvolution> {
public:
    static constexpr const char* kLayout = "res/uis/ccbEvolution.csb";
    static constexpr const char* kSuitLayout = "res/uis/card/CardSuit.csb";
    static constexpr int kRankUpCode = 21;
    static constexpr int kBreakthroughCode = 23;
    static constexpr int kTargetClubCode = 7;
    static constexpr int kFriendsCode = 45;
    static constexpr int kSlots = 5;

    // The card worked on and the card as it will be after the step; they outlive the screen.
    static int s_rankUpPlayerId;
    static clubsim::structs::Player s_previewPlayer;

    virtual int getPlayerId() const { return playerId; }
    void setPlayerId(int id) override { playerId = id; }
    virtual int getCurMode() const { return mode; }
    void setCurMode(int value) override { mode = value; }
    virtual bool getBreakThrough() const { return breakThrough; }
    void setBreakThrough(bool value) override { breakThrough = value; }

    bool onInit() override;
    void onEnterExt() override;
    void onUpdate(float dt) override;
    void onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response) override;

    void initbutton();
    void setPlayer();
    void setPreviewPlayer();
    void setPlayerCards();
    void setAbilities();
    void setSuitCards();
    void findNewSkill();
    void setNewSkillBtn(int kind, const std::string& rank, const std::string& name,
                        const std::string& namelevel, const std::string& desc);
    void rankUpEffect();
    void onFlipEffect();
    void onStarEffect();
    void onEffectEnd();

    void onPrevPlayer(engine::Ref* sender, engine::ui::TouchEventType type);
    void onNextPlayer(engine::Ref* sender, engine::ui::TouchEventType type);
    void onEvolution(engine::Ref* sender, engine::ui::TouchEventType type);
    void onSkill(engine::Ref* sender, engine::ui::TouchEventType type);
    void onGet(engine::Ref* sender, engine::ui::TouchEventType type);

    // A step is possible: the preview stands one rank above the card.
    bool stepPossible() const;
    bool isIdle() const { return idle; }
    const std::array<int, kSlots>& getSuitGoodsIds() const { return suitGoodsIds; }
    const std::array<int, kSlots>& getUniformIndexes() const { return uniformIndexes; }
    engine::Node* suitWidget(int slot) const { return suits[size_t(slot)]; }
    // The stage text of the last jump asked for ("" before any).
    const std::string& getTargetClubText() const { return targetClubText; }
    keyControl_gezi_MenuFormation& getFocus() { return focus; }

private:
    // The card of the user team, or null.
    clubsim::structs::Player* card() const;
    // The coins of the mode's step from the card's rank (0 past the list's end).
    int stepCoins() const;
    void stepPlayer(int direction);

    int playerId = 0;
    int mode = 0;
    bool breakThrough = false;
    std::array<int, kSlots> suitGoodsIds{{-1, -1, -1, -1, -1}};
    bool idle = true;
    keyControl_gezi_MenuFormation focus;
    engine::Node* abilityNode = nullptr;
    std::array<engine::Node*, kSlots> suits{{nullptr, nullptr, nullptr, nullptr, nullptr}};
    std::array<int, kSlots> uniformIndexes{{-1, -1, -1, -1, -1}};
    engine::Node* tipsNode = nullptr;
    std::string targetClubText;
};

}  // namespace tq
