#pragma once
// Training: raises the level of one of the user's cards. Card training (mode 0) feeds it up to
// 15 items of a horizontal list, other free cards of the squad and training goods of the bag,
// and sends levelUp (19); soul training (mode 1) spends ball soul for exactly one level and
// sends levelUpSoul (20). The screen previews from the configuration's card tables the level,
// the four abilities, the experience bar and the costs, mirrors the answer into the store and
// then fills the bar level by level (half a second a level). The arrows switch to the previous
// or next card of the squad. The development mode menu opens it.
//
// Layout "res/uis/ccbTrainning.csb": "title", "nodeCardTraining" (the list "cardList",
// "btnAutoChoose"), "nodeSoulTraining" ("mySoulNum", "needSoulNum"), "ability" ("attack",
// "control", "defence", "gkAbility", "Lv", "add" with "addLv", "addAttack", "addControl",
// "addDefence", "addGkAbility"), "lvBar" ("curExp", "curExpBar", "incExpBar"), the card holder
// "card", the stars "curRank", the marks "using", "training", the texts "cost", "cardNum",
// "incExp", the particle "effect", the buttons "btnLeftMove", "btnrmove", "btnTrainning".
// List rows "res/uis/ctrls/CtrlTrainningCard.csb": "btnTrainningCard", "node", "selected",
// "disable".
#include <map>
#include <vector>

#include "Player_types.h"
#include "goods_types.h"
#include "ui/LazyList.h"
#include "ui/MenuCommon.h"
#include "ui/ScreenOf.h"
#include "ui/ScreenRoles.h"
#include "ui/focus/keyControl_ScrollView.h"
#include "ui/focus/keyControl_gezi_MenuFormation.h"

namespace engine {
namespace ui {
class ScrollView;
}  // namespace ui
}  // namespace engine

namespace tq {

class MenuTrainning;

// What a fed item brings: its experience and its coin cost before the rank multiplier.
struct ExpAndCost {
    int exp = 0;
    int cost = 0;
};

// Training goods before cards in the list: goods ascending by their training value.
bool compCategory(const clubsim::structs::Goods& first, const clubsim::structs::Goods& second);
// Cards ascending by their maximum rank.
bool compRank(const clubsim::structs::Player& first, const clubsim::structs::Player& second);

// The focus over the screen's four buttons. In card training, up from the two lower buttons
// and down from the two arrows move into the card list (while it has rows).
class keyControl_MenuTrainning : public keyControl_gezi_MenuFormation {
public:
    void setScreen(MenuTrainning* value) { screen = value; }
    int up() override;
    int down() override;
    // Makes this the manager's state again, keeping its entries.
    void activate(KeyMgr* manager) { installIn(manager); }

private:
    // Whether the key moves into the list from the focused button.
    bool intoList(const char* first, const char* second);

    MenuTrainning* screen = nullptr;
};

// The focus over the list's rows.
class TrainningListFocus : public keyControl_ScrollView {
public:
    void activate(KeyMgr* manager) { installIn(manager); }
    void drop() { uninstall(); }
};

class MenuTrainning : public MenuCommon,
                      public PlayerDevelopmentEntry,
                      public ScreenOf<ScreenType::MenuTrainning> {
public:
    static constexpr const char* kLayout = "res/uis/ccbTrainning.csb";
    static constexpr const char* kRowLayout = "res/uis/ctrls/CtrlTrainningCard.csb";
    static constexpr int kLevelUpCode = 19;
    static constexpr int kLevelUpSoulCode = 20;
    static constexpr int kMaxChosen = 15;
    static constexpr float kRowPitch = 190.0f;
    static constexpr float kViewWidth = 1050.0f;
    static constexpr float kViewHeight = 200.0f;
    static constexpr int kRowsThatFit = 6;
    // Goods category of training goods; row kinds.
    static constexpr int kTrainingGoods = 2;
    static constexpr int kKindCard = 0;
    static constexpr int kKindGoods = 2;

    MenuTrainning();

    virtual int getPlayerId() const { return playerId; }
    void setPlayerId(int id) override { playerId = id; }
    virtual int getCurMode() const { return mode; }
    void setCurMode(int value) override { mode = value; }
    // The mode already says soul or card training; the flag is for the rank-up screen.
    void setBreakThrough(bool) override {}

    bool onInit() override;
    void onEnterExt() override;
    void onUpdate(float dt) override;
    void onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response) override;
    void up() override;
    void down() override;

    // The calculations over the configuration's card tables.
    static int caulateLevelUpNeedExp(int rank, int level);
    static int caulateMaxLevel(int rank);
    static int caulateNewLevel(int rank, int level, int& exp);
    static int caulatePlayerExpSupply(int rank, int level);
    static int caulatePlayerExpPrice(int rank, int level);
    static int caulateRankUpMinLevel(int rank);
    // What one training goods item brings.
    static ExpAndCost goodsExpAndCost(const clubsim::structs::Goods& goods);
    int getExpInc();
    int getBallSoulCost();
    int getMoneyCost();
    int getChoosedCardNum() const { return int(chosenCards.size() + chosenGoods.size()); }

    void initbutton();
    void setPlayer();
    void initCardList();
    void realcreateinfo(const JiLvinfo& row);
    void choicecard(engine::ui::Button* button);
    void setChooseMoreCard(bool more, bool force);
    void realremove(int id);
    void levelUpPreview();
    void updateExpBar();
    void setCardNumAndCost();
    void onTrainning();
    // Moves the focus between the buttons and the card list.
    void setnewkeycontrol();

    void onPrevPlayer(engine::Ref* sender, engine::ui::TouchEventType type);
    void onNextPlayer(engine::Ref* sender, engine::ui::TouchEventType type);
    void onAutoChoose(engine::Ref* sender, engine::ui::TouchEventType type);
    void onTrainningConfirm(engine::Ref* sender, engine::ui::TouchEventType type);
    void onSelectTrainningCard(engine::Ref* sender, engine::ui::TouchEventType type);

    bool isSoulMode() const { return soulMode; }
    bool isAnimating() const { return animating; }
    bool canChooseMore() const { return moreCards; }
    int getShownLevel() const { return shownLevel; }
    float getShownExp() const { return shownExp; }
    int getTargetLevel() const { return targetLevel; }
    int getTargetExp() const { return targetExp; }
    const std::map<int, ExpAndCost>& getChosenCards() const { return chosenCards; }
    const std::map<int, ExpAndCost>& getChosenGoods() const { return chosenGoods; }
    // The built rows in child order (each tagged with its item id).
    std::vector<engine::Node*> builtRows() const;
    // The built row of the item, or null.
    engine::Node* rowOf(int id) const;
    const LazyList& getRows() const { return rows; }
    engine::ui::ScrollView* getCardList() const { return cardList; }
    keyControl_MenuTrainning& getButtonFocus() { return buttonFocus; }
    TrainningListFocus& getListFocus() { return listFocus; }
    // Whether the card list has rows the focus can move to.
    bool listHasRows() const { return !listFocus.getButtons().empty(); }

private:
    // The trained card of the user team, or null.
    clubsim::structs::Player* trainedPlayer() const;
    // The target recomputed from the chosen items, with the choice flag and the preview.
    void recomputeTarget();
    // Chooses a row's item (its experience and cost into its map, "selected" shown).
    void chooseRow(engine::Node* row, int kind);
    // The previous (-1) or next (1) card of the squad.
    void stepPlayer(int step);
    // The soul training's next level, after the bar has filled.
    void previewNextSoulStep();

    int playerId = 0;
    int mode = 0;
    keyControl_MenuTrainning buttonFocus;
    int shownLevel = 1;
    float shownExp = 0.0f;
    int targetLevel = 1;
    int targetExp = 0;
    float rowPitch = kRowPitch;
    std::map<int, ExpAndCost> chosenCards;
    std::map<int, ExpAndCost> chosenGoods;
    engine::Node* abilityNode = nullptr;
    engine::Node* barNode = nullptr;
    bool animating = false;
    bool moreCards = true;
    bool soulMode = false;
    LazyList rows;
    TrainningListFocus listFocus;
    engine::ui::ScrollView* cardList = nullptr;
};

}  // namespace tq
