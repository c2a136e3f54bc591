#pragma once
// The settlement screen after a match's result screen: what the match earned, from the user
// record before the match (OldUserbase) against the one after it (Userbase). Level, avatar and
// name, diamonds gained, the mode's own result line (camp score, reputation, fans, or the
// experience with its level bar), coins and experience counting up for a second, stage stars,
// item gains and won goods; the level-up popup when the counted experience completes a level.
// Two buttons: watch the match again, or go on back to the menu the match was started from.
// Left and right move between them; up, down and back do nothing.
#include <string>

#include "framework/Scene.h"
#include "goods_types.h"
#include "platform/engine/Color.h"

namespace engine {
namespace ui {
class ScrollView;
}  // namespace ui
}  // namespace engine

namespace tq {

class ScnAccount : public QuorvelLib::Scene {
public:
    static constexpr const char* kLayout = "res/ingames/ccbAccount.csb";
    static constexpr const char* kBonusBoxLayout = "res/uis/ctrls/CtrlBonusBox.csb";
    static constexpr const char* kRewardCardLayout = "res/uis/ctrls/CtrlStageReward.csb";
    // Item boxes stand 160 apart; the energy entries of a friendly match 140.
    static constexpr float kBoxWidth = 160.0f;
    static constexpr float kEntryWidth = 140.0f;
    static constexpr float kListHeight = 220.0f;
    // The colour of a line that did not win.
    static const engine::Color4B kLostColor;

    bool onInit() override;
    void onUpdate(float dt) override;
    void back() override {}

    virtual int getExp() const { return exp; }
    virtual void setExp(int value) { exp = value; }
    virtual int getCoin() const { return coin; }
    virtual void setCoin(int value) { coin = value; }
    virtual int getCrystal() const { return crystal; }
    virtual void setCrystal(int value) { crystal = value; }
    virtual int getNextLevelExp() const { return nextLevelExp; }
    virtual void setNextLevelExp(int value) { nextLevelExp = value; }
    virtual int getCurrentExp() const { return currentExp; }
    virtual void setCurrentExp(int value) { currentExp = value; }
    virtual int getUsedExp() const { return usedExp; }
    virtual void setUsedExp(int value) { usedExp = value; }
    void up() override {}
    void down() override {}

    void onRepeat(engine::Ref* sender, engine::ui::TouchEventType type);
    void onNext(engine::Ref* sender, engine::ui::TouchEventType type);

    engine::Node* getExpCounterNode() const { return expCounterNode; }
    engine::Node* getCoinCounterNode() const { return coinCounterNode; }
    int getLevelUpsShown() const { return levelUpsShown; }

private:
    // The mode's result animation and line; false for a friendly match, whose screen ends there.
    bool showModeLine();
    void startExperience();
    void startCoinCounter();
    void showStars();
    // One item gain: a box holding a reward card with the title, "x<amount>" and the icon.
    void addchild(const std::string& title, int amount, const std::string& icon);
    void addGoodsBox(const clubsim::structs::Goods& goods);
    void placeBox(engine::Node* box);
    // Hides the icons and labels a friendly match does not use.
    void closeallicon();
    void countExperience();
    void tint(const char* name);
    int levelRequirement(int level) const;

    int exp = 0;
    int coin = 0;
    int crystal = 0;
    int nextLevelExp = 0;
    int currentExp = 0;
    int usedExp = 0;
    int levelUpsShown = 0;
    int mode = 0;
    engine::Node* expCounterNode = nullptr;
    engine::Node* coinCounterNode = nullptr;
    engine::ui::ScrollView* bonusList = nullptr;
};

}  // namespace tq
